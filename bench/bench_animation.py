"""Animation: event-filter throughput, FluentAnimation.create, hover toggles through the colour mix-in."""
from PySide6.QtCore import QEvent, QPointF, Qt
from PySide6.QtGui import QEnterEvent, QMouseEvent
from PySide6.QtWidgets import QApplication, QPushButton, QWidget

import kestro.material.window.animation as compiled
from bench.reference import animation as python
from bench.run import Case

EVENTS_PER_CALL = 100_000


def _event_stream():
    """A stream like a widget's: mostly events no filter handles, and the four it does."""
    def mouse(kind):
        return QMouseEvent(kind, QPointF(3, 3), QPointF(3, 3), Qt.MouseButton.LeftButton,
                           Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier)

    other = QEvent(QEvent.Type.User)
    handled = [QEnterEvent(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3)), mouse(QEvent.Type.MouseButtonPress),
               mouse(QEvent.Type.MouseButtonRelease), QEvent(QEvent.Type.Leave)]
    cycle = [other] * 6 + handled
    return (cycle * (EVENTS_PER_CALL // len(cycle) + 1))[:EVENTS_PER_CALL]


def _filter_case(label, install):
    def make(module):
        widget = QWidget()
        install(module, widget)
        events = _event_stream()
        send = QApplication.sendEvent

        def run():
            for event in events:
                send(widget, event)
        return run

    return Case(f"{label}: {EVENTS_PER_CALL // 1000}k events", make(compiled), {"python": make(python)})


def _hover_case():
    def make(module):
        class Swatch(module.BackgroundAnimationWidget, QPushButton):
            pass

        widget = Swatch()
        enter_event = QEnterEvent(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3))
        leave_event = QEvent(QEvent.Type.Leave)
        send = QApplication.sendEvent

        def run():
            send(widget, enter_event)
            send(widget, leave_event)
        return run

    return Case("BackgroundAnimationWidget: hover on and off", make(compiled), {"python": make(python)})


def _create_case(kind, prop, speed):
    def make(module):
        types, props, speeds = module.FluentAnimationType, module.FluentAnimationProperty, module.FluentAnimationSpeed
        create = module.FluentAnimation.create
        args = (types[kind], props[prop], speeds[speed])
        return lambda: create(*args)

    return Case(f"FluentAnimation.create({kind}, {prop}, {speed})", make(compiled), {"python": make(python)})


def cases():
    return [
        _filter_case("AnimationBase filter", lambda m, w: m.AnimationBase(w)),
        _filter_case("TranslateYAnimation filter", lambda m, w: m.TranslateYAnimation(w)),
        _filter_case("DropShadowAnimation filter", lambda m, w: m.DropShadowAnimation(w)),
        _create_case("FAST_INVOKE", "OPACITY", "SLOW"),
        _create_case("POINT_TO_POINT", "POSITION", "FAST"),
        _hover_case(),
    ]
