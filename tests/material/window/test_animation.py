import enum
import importlib
import inspect

import pytest
from fresh_process import run_python
import shiboken6
from PySide6.QtCore import (SIGNAL, QCoreApplication, QEasingCurve, QEvent, QObject, QPoint, QPointF,
                            QPropertyAnimation, Qt)
from PySide6.QtGui import QColor, QEnterEvent, QFocusEvent, QKeyEvent, QMouseEvent, QWheelEvent
from PySide6.QtWidgets import (QApplication, QGraphicsDropShadowEffect, QGraphicsOpacityEffect, QLineEdit,
                               QPushButton, QWidget)

import kestro.material.window.animation as animation
from kestro.material.styles import setThemeMode
from kestro.material.window.animation import (AngleObject, AnimationBase, BackgroundAnimationWidget,
                                              BackgroundColorObject, DropShadowAnimation, FadeInOutAnimation,
                                              FastDismissAnimation, FastInvokeAnimation, FluentAnimation,
                                              FluentAnimationProperObject, FluentAnimationProperty,
                                              FluentAnimationSpeed, FluentAnimationType, OpacityObject,
                                              PointToPointAnimation, PositionObject, ScaleObject,
                                              SoftDismissAnimation, StrongInvokeAnimation, TranslateYAnimation)

Speed, Kind, Prop = FluentAnimationSpeed, FluentAnimationType, FluentAnimationProperty
RUNNING, STOPPED = QPropertyAnimation.State.Running, QPropertyAnimation.State.Stopped


# --- real events ------------------------------------------------------------------------------------------

def mouse(widget, kind, button=Qt.MouseButton.LeftButton):
    event = QMouseEvent(kind, QPointF(3, 3), QPointF(3, 3), button, button, Qt.KeyboardModifier.NoModifier)
    QApplication.sendEvent(widget, event)


def press(widget, button=Qt.MouseButton.LeftButton):
    mouse(widget, QEvent.Type.MouseButtonPress, button)


def release(widget, button=Qt.MouseButton.LeftButton):
    mouse(widget, QEvent.Type.MouseButtonRelease, button)


def enter(widget):
    QApplication.sendEvent(widget, QEnterEvent(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3)))


def leave(widget):
    QApplication.sendEvent(widget, QEvent(QEvent.Type.Leave))


def double_click(widget):
    mouse(widget, QEvent.Type.MouseButtonDblClick)


def key_press(widget):
    QApplication.sendEvent(widget, QKeyEvent(QEvent.Type.KeyPress, Qt.Key.Key_A, Qt.KeyboardModifier.NoModifier))


def wheel(widget):
    QApplication.sendEvent(widget, QWheelEvent(QPointF(3, 3), QPointF(3, 3), QPoint(0, 0), QPoint(0, 120),
                                               Qt.MouseButton.NoButton, Qt.KeyboardModifier.NoModifier,
                                               Qt.ScrollPhase.NoScrollPhase, False))


def finish(ani):
    ani.setCurrentTime(ani.duration())
    assert ani.state() == STOPPED


class Probe(QWidget):
    """A widget that records the events it receives and its repaint requests."""

    def __init__(self, parent=None):
        super().__init__(parent)
        self.received = []
        self.updates = 0

    def event(self, e):
        self.received.append(e.type())
        return super().event(e)

    def update(self, *args):
        self.updates += 1
        super().update(*args)


@pytest.fixture
def probe(qapp):
    widget = Probe()
    yield widget
    if shiboken6.isValid(widget):
        shiboken6.delete(widget)


# --- start-up ---------------------------------------------------------------------------------------------

IMPORTED = ["Enum", "QEasingCurve", "QEvent", "QObject", "QPropertyAnimation", "Property", "Signal", "QPoint",
            "QPointF", "QMouseEvent", "QEnterEvent", "QColor", "QWidget", "QLineEdit", "QGraphicsDropShadowEffect",
            "useTheme", "useEffect"]
CLASSES = ["AnimationBase", "TranslateYAnimation", "BackgroundAnimationWidget", "BackgroundColorObject",
           "DropShadowAnimation", "FluentAnimationSpeed", "FluentAnimationType", "FluentAnimationProperty",
           "FluentAnimationProperObject", "PositionObject", "ScaleObject", "AngleObject", "OpacityObject",
           "FluentAnimation", "FastInvokeAnimation", "StrongInvokeAnimation", "FastDismissAnimation",
           "SoftDismissAnimation", "PointToPointAnimation", "FadeInOutAnimation"]


def test_namespace_holds_the_imports_then_the_classes_in_order():
    public = [name for name in vars(animation) if not (name.startswith("__") and name.endswith("__"))]
    assert public == IMPORTED + CLASSES
    assert animation.__doc__ is None
    assert not hasattr(animation, "__all__")
    assert animation.Enum is enum.Enum and animation.QColor is QColor
    from kestro.hooks import useEffect
    from kestro.material.styles import useTheme
    assert animation.useTheme is useTheme and animation.useEffect is useEffect


@pytest.mark.parametrize("enumeration, doc, members", [
    (FluentAnimationSpeed, " Fluent animation speed ", [("FAST", 0), ("MEDIUM", 1), ("SLOW", 2)]),
    (FluentAnimationType, " Fluent animation type ",
     [("FAST_INVOKE", 0), ("STRONG_INVOKE", 1), ("FAST_DISMISS", 2), ("SOFT_DISMISS", 3), ("POINT_TO_POINT", 4),
      ("FADE_IN_OUT", 5)]),
    (FluentAnimationProperty, " Fluent animation property ",
     [("POSITION", "position"), ("SCALE", "scale"), ("ANGLE", "angle"), ("OPACITY", "opacity")]),
], ids=["speed", "type", "property"])
def test_enumerations(enumeration, doc, members):
    assert enumeration.__bases__ == (enum.Enum,)
    assert enumeration.__doc__ == doc
    assert enumeration.__module__ == "kestro.material.window.animation"
    assert [(m.name, m.value) for m in enumeration] == members
    for name, value in members:
        member = enumeration[name]
        assert enumeration(value) is member
        assert type(member.value) is type(value)
        assert member != value
        assert str(member) == f"{enumeration.__name__}.{name}" == f"{member}"


def test_members_of_different_enumerations_with_equal_values_differ():
    assert FluentAnimationType.FAST_INVOKE != FluentAnimationSpeed.FAST
    assert FluentAnimationSpeed(0) is FluentAnimationSpeed.FAST
    assert FluentAnimationProperty("opacity") is FluentAnimationProperty.OPACITY


def test_registries_hold_the_classes_in_registration_order():
    assert list(FluentAnimationProperObject.objects.items()) == [
        (Prop.POSITION, PositionObject), (Prop.SCALE, ScaleObject), (Prop.ANGLE, AngleObject),
        (Prop.OPACITY, OpacityObject)]
    assert list(FluentAnimation.animations.items()) == [
        (Kind.FAST_INVOKE, FastInvokeAnimation), (Kind.STRONG_INVOKE, StrongInvokeAnimation),
        (Kind.FAST_DISMISS, FastDismissAnimation), (Kind.SOFT_DISMISS, SoftDismissAnimation),
        (Kind.POINT_TO_POINT, PointToPointAnimation), (Kind.FADE_IN_OUT, FadeInOutAnimation)]
    # every holder's Qt property is named by the value of its key
    for key, holder in FluentAnimationProperObject.objects.items():
        assert holder.staticMetaObject.indexOfProperty(key.value) >= 0


@pytest.mark.parametrize("cls, base, doc", [
    (AnimationBase, QObject, " Animation base class "),
    (TranslateYAnimation, AnimationBase, None),
    (BackgroundAnimationWidget, object, " Background animation widget "),
    (BackgroundColorObject, QObject, " Background color object "),
    (DropShadowAnimation, QPropertyAnimation, " Drop shadow animation "),
    (FluentAnimationProperObject, QObject, " Fluent animation property object "),
    (PositionObject, FluentAnimationProperObject, " Position object "),
    (ScaleObject, FluentAnimationProperObject, " Scale object "),
    (AngleObject, FluentAnimationProperObject, " Angle object "),
    (OpacityObject, FluentAnimationProperObject, " Opacity object "),
    (FluentAnimation, QPropertyAnimation, " Fluent animation base "),
    (FastInvokeAnimation, FluentAnimation, " Fast invoke animation "),
    (StrongInvokeAnimation, FluentAnimation, " Strong invoke animation "),
    (FastDismissAnimation, FastInvokeAnimation, " Fast dismiss animation "),
    (SoftDismissAnimation, FluentAnimation, " Soft dismiss animation "),
    (PointToPointAnimation, FastDismissAnimation, " Point to point animation "),
    (FadeInOutAnimation, FluentAnimation, " Fade in/out animation "),
], ids=lambda v: getattr(v, "__name__", None))
def test_classes_have_their_single_base_and_doc(cls, base, doc):
    assert cls.__bases__ == (base,)
    assert cls.__doc__ == doc
    assert cls.__module__ == "kestro.material.window.animation"


def test_fast_dismiss_adds_nothing_but_its_doc():
    assert set(vars(FastDismissAnimation)) - {"__doc__", "__module__", "__qualname__", "__firstlineno__",
                                              "__static_attributes__", "staticMetaObject"} == set()
    assert FastDismissAnimation.speedToDuration is FastInvokeAnimation.speedToDuration


def test_qt_signal_and_properties_are_meta_objects():
    def meta_property(cls, name):
        meta = cls.staticMetaObject
        prop = meta.property(meta.indexOfProperty(name))
        return prop.typeName(), prop.isReadable(), prop.isWritable(), prop.hasNotifySignal()

    assert meta_property(TranslateYAnimation, "y") == ("double", True, True, False)
    assert meta_property(BackgroundColorObject, "backgroundColor") == ("QColor", True, True, False)
    assert meta_property(PositionObject, "position") == ("QPoint", True, True, False)
    for cls, name in [(ScaleObject, "scale"), (AngleObject, "angle"), (OpacityObject, "opacity")]:
        assert meta_property(cls, name) == ("double", True, True, False)
    meta = TranslateYAnimation.staticMetaObject
    assert meta.method(meta.indexOfSignal("valueChanged(double)")).name() == b"valueChanged"


def test_shared_default_objects(probe):
    normal, hover = DropShadowAnimation.__init__.__defaults__
    assert normal.getRgb() == (0, 0, 0, 0) and hover.getRgb() == (0, 0, 0, 75)
    first, second = DropShadowAnimation(probe), DropShadowAnimation(probe)
    assert first.normalColor is second.normalColor is normal
    assert first.hoverColor is second.hoverColor is hover
    assert FluentAnimation.create.__defaults__ == (Speed.FAST, None, None)
    assert FluentAnimation.create.__defaults__[0] is Speed.FAST
    hover.setAlpha(120)
    try:
        assert DropShadowAnimation(probe).hoverColor.alpha() == 120
    finally:
        hover.setAlpha(75)


def test_register_decorator_shape():
    wrapper = FluentAnimation.register(Kind.FAST_INVOKE)
    assert wrapper.__name__ == "wrapper"
    assert list(inspect.signature(wrapper).parameters) == ["Manager"]
    with pytest.raises(TypeError, match=r"^wrapper\(\) takes exactly 1 positional argument \(0 given\)$"):
        wrapper()
    doc = (" register menu animation manager\n\n        Parameters\n        ----------\n        name: Any\n"
           "            the name of manager, it should be unique\n        ")
    assert FluentAnimation.register.__doc__ == doc
    assert FluentAnimationProperObject.register.__doc__ == doc


def test_reimport_and_reload_register_nothing_again():
    again = importlib.import_module("kestro.material.window.animation")
    assert importlib.reload(animation) is animation is again
    assert animation.FluentAnimation is FluentAnimation
    assert len(FluentAnimationProperObject.objects) == 4
    assert len(FluentAnimation.animations) == 6


def test_import_before_any_application_creates_no_qt_object():
    script = (
        "from PySide6.QtCore import QCoreApplication\n"
        "from kestro.material.window.animation import *\n"
        "assert QCoreApplication.instance() is None\n"
        "assert Enum.__name__ == 'Enum' and QColor and useTheme and useEffect and FadeInOutAnimation\n"
        "import gc\n"
        "assert not [o for o in gc.get_objects() if isinstance(o, QObject)]\n"
    )
    result = run_python(script)
    assert result.returncode == 0, result.stderr


# --- AnimationBase and TranslateYAnimation -----------------------------------------------------------------

class HookRecorder(AnimationBase):
    def __init__(self, parent):
        super().__init__(parent)
        self.calls = []

    def _onPress(self, e):
        self.calls.append(("press", e.type()))

    def _onRelease(self, e):
        self.calls.append(("release", e.type()))

    def _onHover(self, e):
        self.calls.append(("hover", e.type()))

    def _onLeave(self, e):
        self.calls.append(("leave", e.type()))


@pytest.mark.parametrize("send, hook", [
    (press, "press"), (release, "release"), (enter, "hover"), (leave, "leave"),
    (double_click, None), (key_press, None), (wheel, None),
])
def test_filter_calls_the_hook_of_the_event_and_consumes_nothing(probe, send, hook):
    recorder = HookRecorder(probe)
    assert recorder.parent() is probe
    probe.received.clear()
    send(probe)
    assert [name for name, _ in recorder.calls] == ([hook] if hook else [])
    sent = {press: QEvent.Type.MouseButtonPress, release: QEvent.Type.MouseButtonRelease, enter: QEvent.Type.Enter,
            leave: QEvent.Type.Leave, double_click: QEvent.Type.MouseButtonDblClick, key_press: QEvent.Type.KeyPress,
            wheel: QEvent.Type.Wheel}[send]
    assert sent in probe.received  # the widget still got the event


def test_filter_ignores_other_objects_and_a_changed_parent(probe):
    other = Probe()
    recorder = HookRecorder(probe)
    other.installEventFilter(recorder)
    press(other)
    enter(other)
    assert recorder.calls == [] and len(other.received) == 2
    recorder.setParent(other)
    press(probe)
    assert recorder.calls == []
    press(other)
    assert recorder.calls == [("press", QEvent.Type.MouseButtonPress)]


def test_base_hooks_do_nothing(probe):
    base = AnimationBase(probe)
    press(probe)
    release(probe)
    enter(probe)
    leave(probe)
    assert base.eventFilter(probe, QEvent(QEvent.Type.Enter)) is False


@pytest.mark.parametrize("cls", [AnimationBase, TranslateYAnimation, DropShadowAnimation])
def test_filter_needs_a_widget_parent(qapp, cls):
    with pytest.raises(AttributeError):
        cls(None)


def test_translate_press_and_release_runs(probe):
    trans = TranslateYAnimation(probe)
    assert (trans._y, trans.y, trans.maxOffset) == (0, 0, 2)
    assert trans.ani.targetObject() is trans and trans.ani.propertyName() == b"y" and trans.ani.parent() is trans
    emitted = []
    trans.valueChanged.connect(emitted.append)

    press(probe)
    ani = trans.ani
    assert (ani.state(), ani.duration(), ani.endValue()) == (RUNNING, 150, 2)
    assert ani.easingCurve().type() == QEasingCurve.Type.OutQuad
    probe.updates = 0
    emitted.clear()
    for ms in (30, 60, 90, 120):
        ani.setCurrentTime(ms)
        assert trans.y == trans._y == emitted[-1]
        assert trans.y == pytest.approx(2 * QEasingCurve(QEasingCurve.Type.OutQuad).valueForProgress(ms / 150))
    assert probe.updates == len(emitted) == 4
    finish(ani)
    assert trans.y == 2.0

    release(probe)
    assert (ani.state(), ani.duration(), ani.endValue()) == (RUNNING, 500, 0)
    curve = ani.easingCurve()
    assert curve.type() == QEasingCurve.Type.OutElastic
    assert curve == QEasingCurve(QEasingCurve.Type.OutElastic)
    samples = []
    for ms in range(0, 500, 10):
        ani.setCurrentTime(ms)
        samples.append(trans.y)
    assert samples[0] == 2.0 and min(samples) < 0  # elastic overshoot around 0
    finish(ani)
    assert trans.y == 0.0


def test_translate_release_during_the_press_run_changes_the_running_animation(probe):
    trans = TranslateYAnimation(probe, 4)
    press(probe)
    trans.ani.setCurrentTime(100)
    release(probe)
    ani = trans.ani
    assert ani.state() == RUNNING and ani.currentTime() == 100
    assert (ani.duration(), ani.endValue(), ani.easingCurve().type()) == (500, 0, QEasingCurve.Type.OutElastic)


def test_translate_offset_is_not_validated(probe):
    trans = TranslateYAnimation(probe, offset=-3)
    press(probe)
    finish(trans.ani)
    assert trans.y == -3.0


def test_translate_y_written_by_hand_repaints_and_emits_even_unchanged(probe):
    trans = TranslateYAnimation(probe)
    emitted = []
    trans.valueChanged.connect(emitted.append)
    trans.y = 1.5
    trans.y = 1.5
    assert emitted == [1.5, 1.5] and probe.updates == 2 and trans._y == 1.5


# --- DropShadowAnimation ------------------------------------------------------------------------------------

class CountingShadow(DropShadowAnimation):
    def __init__(self, parent, *colours):
        super().__init__(parent, *colours)
        self.finishes = 0

    def _onAniFinished(self):
        self.finishes += 1
        super()._onAniFinished()


def finished_receivers(ani):
    return ani.receivers(SIGNAL("finished()"))


def test_shadow_construction(probe):
    shadow = DropShadowAnimation(probe)
    assert shadow.parent() is probe
    assert (shadow.offset, shadow.blurRadius, shadow.isHover) == (QPointF(0, 0), 38, False)
    assert isinstance(shadow.shadowEffect, QGraphicsDropShadowEffect)
    assert shadow.shadowEffect.parent() is shadow and shadow.shadowEffect.color().getRgb() == (0, 0, 0, 0)
    assert probe.graphicsEffect() is None and shadow.targetObject() is None


def test_shadow_hover_fades_in_linearly_and_leave_removes_it(probe):
    shadow = CountingShadow(probe)
    enter(probe)
    effect = probe.graphicsEffect()
    assert effect is shadow.shadowEffect and shadow.isHover
    assert (effect.blurRadius(), effect.offset(), effect.parent()) == (38, QPointF(0, 0), shadow)
    assert shadow.targetObject() is effect and shadow.propertyName() == b"color"
    assert (shadow.duration(), shadow.startValue().getRgb(), shadow.endValue().getRgb()) == (150, (0, 0, 0, 0),
                                                                                             (0, 0, 0, 75))
    shadow.setCurrentTime(75)
    assert effect.color().alpha() in (37, 38)
    finish(shadow)
    assert effect.color().getRgb() == (0, 0, 0, 75)
    assert finished_receivers(shadow) == 0

    leave(probe)
    assert not shadow.isHover and shadow.state() == RUNNING
    assert effect.color().getRgb() == (0, 0, 0, 0)  # the leave run starts from the effect's first colour
    finish(shadow)
    assert shadow.finishes == 1 and probe.graphicsEffect() is None and shadow.shadowEffect is None
    assert finished_receivers(shadow) == 0


def test_shadow_press_ends_the_shadow_like_a_leave(probe):
    shadow = CountingShadow(probe)
    enter(probe)
    finish(shadow)
    press(probe)
    finish(shadow)
    assert probe.graphicsEffect() is None and shadow.finishes == 1
    press(probe)  # at rest: only the flag
    assert shadow.state() == STOPPED and not shadow.isHover


def test_shadow_press_then_leave_in_one_run_finishes_once_and_disconnects_everyone(probe):
    shadow = CountingShadow(probe)
    others = []
    shadow.finished.connect(lambda: others.append("x"))
    enter(probe)
    finish(shadow)
    assert others == ["x"]
    press(probe)
    shadow.setCurrentTime(50)
    leave(probe)
    assert finished_receivers(shadow) == 3
    finish(shadow)
    assert shadow.finishes == 1 and finished_receivers(shadow) == 0
    assert probe.graphicsEffect() is None


def test_shadow_settings_reach_the_next_effect_only(probe):
    shadow = DropShadowAnimation(probe)
    enter(probe)
    finish(shadow)
    shown = probe.graphicsEffect()
    shadow.setBlurRadius(10)
    shadow.setOffset(3, -4)
    shadow.setColor(QColor("red"))
    assert (shown.blurRadius(), shown.offset()) == (38, QPointF(0, 0))
    shadow.setHoverColor(QColor(10, 20, 30, 200))
    leave(probe)
    finish(shadow)
    enter(probe)
    effect = probe.graphicsEffect()
    assert (effect.blurRadius(), effect.offset()) == (10, QPointF(3, -4))
    finish(shadow)
    assert effect.color().getRgb() == (10, 20, 30, 200)
    shadow.setNormalColor(QColor(1, 1, 1, 50))
    leave(probe)
    finish(shadow)
    enter(probe)
    assert probe.graphicsEffect().color().getRgb() == (1, 1, 1, 50)


@pytest.mark.parametrize("call, message", [
    (lambda s: s.setBlurRadius(True), "Argument 'radius' has incorrect type (expected int, got bool)"),
    (lambda s: s.setBlurRadius(2.0), "Argument 'radius' has incorrect type (expected int, got float)"),
    (lambda s: s.setOffset(1.5, "y"), "Argument 'dx' has incorrect type (expected int, got float)"),
    (lambda s: s.setOffset(1, "y"), "Argument 'dy' has incorrect type (expected int, got str)"),
    (lambda s: s.setColor(), "setColor() takes exactly 2 positional arguments (1 given)"),
])
def test_shadow_setters_refuse_wrong_arguments(probe, call, message):
    shadow = DropShadowAnimation(probe)
    with pytest.raises(TypeError) as raised:
        call(shadow)
    assert str(raised.value) == message
    assert (shadow.blurRadius, shadow.offset) == (38, QPointF(0, 0))


def test_shadow_enter_during_leave_run_ends_at_hover_and_still_removes(probe):
    shadow = CountingShadow(probe)
    enter(probe)
    finish(shadow)
    effect = probe.graphicsEffect()
    leave(probe)
    shadow.setCurrentTime(60)
    enter(probe)
    assert probe.graphicsEffect() is effect and shadow.currentTime() == 60
    assert shadow.endValue().getRgb() == (0, 0, 0, 75)
    finish(shadow)
    assert probe.graphicsEffect() is None and shadow.isHover


def test_shadow_replaces_and_removes_foreign_effects(probe):
    shadow = DropShadowAnimation(probe)
    foreign = QGraphicsOpacityEffect()
    probe.setGraphicsEffect(foreign)
    leave(probe)  # finds the foreign effect by asking the widget
    assert shadow.state() == RUNNING
    finish(shadow)
    assert probe.graphicsEffect() is None
    probe.setGraphicsEffect(QGraphicsOpacityEffect())
    enter(probe)
    assert probe.graphicsEffect() is shadow.shadowEffect


def test_disabled_widget_keeps_its_shadow_until_enabled(probe):
    shadow = DropShadowAnimation(probe)
    enter(probe)
    finish(shadow)
    probe.setEnabled(False)
    probe.received.clear()
    leave(probe)
    press(probe)
    assert shadow.state() == STOPPED and probe.graphicsEffect() is not None and shadow.isHover
    assert QEvent.Type.Leave in probe.received
    probe.setEnabled(True)
    leave(probe)
    finish(shadow)
    assert probe.graphicsEffect() is None


def test_shadow_events_reach_the_widget(probe):
    DropShadowAnimation(probe)
    probe.received.clear()
    enter(probe)
    press(probe)
    leave(probe)
    assert probe.received == [QEvent.Type.Enter, QEvent.Type.MouseButtonPress, QEvent.Type.Leave]


# --- BackgroundAnimationWidget --------------------------------------------------------------------------------

NORMAL, HOVER, PRESSED, FOCUS, DISABLED = (QColor(10, 10, 10), QColor(20, 20, 20), QColor(30, 30, 30),
                                           QColor(40, 40, 40), QColor(50, 50, 50))


class Colours:
    def _normalBackgroundColor(self):
        return QColor(NORMAL)

    def _hoverBackgroundColor(self):
        return QColor(HOVER)

    def _pressedBackgroundColor(self):
        return QColor(PRESSED)

    def _focusInBackgroundColor(self):
        return QColor(FOCUS)

    def _disabledBackgroundColor(self):
        return QColor(DISABLED)

    def update(self, *args):
        self.__dict__["updates"] = self.__dict__.get("updates", 0) + 1
        super().update(*args)


class Button(Colours, BackgroundAnimationWidget, QPushButton):
    pass


class Field(Colours, BackgroundAnimationWidget, QLineEdit):
    pass


class PlainButton(BackgroundAnimationWidget, QPushButton):
    def __init__(self, *args, **kwargs):
        self.normal_calls = 0
        super().__init__(*args, **kwargs)

    def _normalBackgroundColor(self):
        self.normal_calls += 1
        return super()._normalBackgroundColor()


def settle(widget):
    ani = widget.backgroundColorAni
    if ani.state() == RUNNING:
        finish(ani)
    return widget.backgroundColor.getRgb()


@pytest.fixture
def button(qapp):
    widget = Button("label")
    yield widget
    if shiboken6.isValid(widget):
        shiboken6.delete(widget)


def test_mixin_construction(button):
    assert button.text() == "label"
    assert (button.isHover, button.isPressed) == (False, False)
    holder, ani = button.bgColorObject, button.backgroundColorAni
    assert type(holder) is BackgroundColorObject and holder.parent() is button
    assert (ani.targetObject(), ani.propertyName(), ani.parent(), ani.duration()) == (holder, b"backgroundColor",
                                                                                      button, 120)
    assert ani.state() == STOPPED and button.backgroundColor == NORMAL == button.getBackgroundColor()
    parent = QWidget()
    child = Button(parent=parent)
    assert child.parent() is parent


def test_mixin_default_hooks_are_transparent_and_follow_the_normal_override(qapp):
    plain = PlainButton()
    assert plain.normal_calls == 1  # the holder asked the most derived hook
    for hook in ("_normalBackgroundColor", "_hoverBackgroundColor", "_pressedBackgroundColor",
                 "_focusInBackgroundColor", "_disabledBackgroundColor"):
        assert getattr(plain, hook)().getRgb() == (0, 0, 0, 0)
    enter(plain)
    assert plain.backgroundColorAni.state() == RUNNING and plain.backgroundColorAni.duration() == 120
    assert settle(plain) == (0, 0, 0, 0)


@pytest.mark.parametrize("steps, colour", [
    ([enter], HOVER),
    ([enter, leave], NORMAL),
    ([press], PRESSED),
    ([enter, press, leave], PRESSED),
    ([enter, press, leave, release], NORMAL),
    ([enter, press, release], HOVER),
    ([lambda w: press(w, Qt.MouseButton.RightButton), lambda w: release(w, Qt.MouseButton.LeftButton)], NORMAL),
], ids=["hover", "leave", "press", "pressed-outranks-hover", "release", "release-over", "any-button"])
def test_mixin_state_colours(button, steps, colour):
    for step in steps:
        step(button)
        settle(button)
    assert settle(button) == colour.getRgb()


def test_mixin_animates_from_the_colour_reached(button):
    enter(button)
    ani = button.backgroundColorAni
    ani.setCurrentTime(60)
    halfway = button.backgroundColor
    assert halfway not in (NORMAL, HOVER)
    press(button)
    assert ani.state() == RUNNING and ani.currentTime() == 0 and ani.duration() == 120
    ani.setCurrentTime(0)
    assert button.backgroundColor == halfway
    assert settle(button) == PRESSED.getRgb()


def test_mixin_press_and_release_reach_the_widget(button):
    clicks = []
    button.clicked.connect(lambda: clicks.append(1))
    press(button)
    assert button.isDown()
    release(button)
    assert clicks == [1]


def focused_in_window(cls):
    window = QWidget()
    widget, other = cls(window), QLineEdit(window)
    window.show()
    window.activateWindow()
    widget.setFocus()
    QApplication.processEvents()
    assert widget.hasFocus()
    leave(widget)  # showing the window may have moved the pointer over it
    return window, widget, other


@pytest.mark.parametrize("cls, focused, pressed", [(Field, FOCUS, FOCUS), (Button, NORMAL, PRESSED)],
                         ids=["line-edit", "push-button"])
def test_mixin_focus_colour_is_for_line_edits_only(qapp, cls, focused, pressed):
    window, widget, _ = focused_in_window(cls)
    assert settle(widget) == focused.getRgb()
    enter(widget)
    press(widget)
    assert settle(widget) == pressed.getRgb()
    release(widget)
    QApplication.sendEvent(widget, QFocusEvent(QEvent.Type.FocusIn, Qt.FocusReason.OtherFocusReason))
    assert widget.backgroundColorAni.state() == RUNNING  # focus-in re-evaluates the state
    assert settle(widget) == (FOCUS if cls is Field else HOVER).getRgb()


def test_line_edit_leaves_its_focus_colour_when_focus_goes(qapp):
    window, field, other = focused_in_window(Field)
    assert settle(field) == FOCUS.getRgb()
    other.setFocus()
    QApplication.processEvents()
    assert not field.hasFocus()
    assert settle(field) == NORMAL.getRgb()


def test_mixin_enabled_change_sets_the_colour_at_once(button):
    enter(button)
    settle(button)
    button.setEnabled(False)
    assert button.backgroundColorAni.state() == STOPPED and button.backgroundColor == DISABLED
    enter(button)
    assert settle(button) == DISABLED.getRgb()
    button.setEnabled(True)
    assert button.backgroundColorAni.state() == STOPPED and button.backgroundColor == NORMAL and button.isHover
    leave(button)
    enter(button)
    assert settle(button) == HOVER.getRgb()


def test_mixin_enabled_change_stops_a_running_colour_animation(button):
    enter(button)
    button.backgroundColorAni.setCurrentTime(30)
    button.setEnabled(False)
    assert button.backgroundColorAni.state() == STOPPED
    assert button.backgroundColor == DISABLED


def test_mixin_set_background_colour_repaints_once_and_is_read_only(button):
    button.__dict__["updates"] = 0
    colour = QColor(1, 2, 3, 4)
    button.setBackgroundColor(colour)
    assert button.getBackgroundColor() == colour == button.backgroundColor == button.bgColorObject.backgroundColor
    assert button.updates == 1
    with pytest.raises(AttributeError):
        button.backgroundColor = QColor(0, 0, 0)
    button.bgColorObject.setProperty("backgroundColor", QColor(9, 8, 7))
    assert button.backgroundColor == QColor(9, 8, 7) and button.updates == 2


def test_colour_holder_needs_the_normal_hook(qapp):
    with pytest.raises(AttributeError):
        BackgroundColorObject(QWidget())


class Themed(BackgroundAnimationWidget, QWidget):
    def __init__(self):
        self.updates_run = 0
        super().__init__()

    def _normalBackgroundColor(self):
        from kestro.material.styles import useTheme
        return QColor(useTheme().palette.primary.main)

    def _updateBackgroundColor(self):
        self.updates_run += 1
        super()._updateBackgroundColor()


def test_theme_change_updates_the_colour_once(qapp):
    widget = Themed()
    light = widget.backgroundColor
    assert widget.updates_run == 0
    setThemeMode("dark")
    assert widget.updates_run == 1
    from kestro.material.styles import useTheme
    assert settle(widget) == QColor(useTheme().palette.primary.main).getRgb() != light.getRgb()


# --- widgets destroyed while something is live -------------------------------------------------------------

def _live_translate(widget):
    translate = TranslateYAnimation(widget)
    press(widget)
    return translate.ani


def _live_shadow(widget):
    shadow = DropShadowAnimation(widget)
    enter(widget)
    return shadow


def _live_fluent(widget):
    ani = FluentAnimation.create(Kind.STRONG_INVOKE, Prop.SCALE, parent=widget)
    ani.startAnimation(2.0)
    return ani


class Mixed(BackgroundAnimationWidget, QWidget):
    pass


def flush_deferred_deletes():
    QCoreApplication.sendPostedEvents(None, QEvent.Type.DeferredDelete)


@pytest.mark.parametrize("make", [_live_translate, _live_shadow, _live_fluent], ids=["translate", "shadow", "fluent"])
def test_destroyed_widget_takes_its_running_animation_along(capsys, make):
    widget = Probe()
    widget.show()
    ani = make(widget)
    target, name = ani.targetObject(), bytes(ani.propertyName()).decode()
    assert ani.state() == RUNNING

    def tick(ms):
        ani.setCurrentTime(ms)
        assert target.property(name) == ani.currentValue()

    tick(ani.duration() // 3)
    widget.deleteLater()
    tick(2 * ani.duration() // 3)  # the deletion is pending
    flush_deferred_deletes()
    assert not shiboken6.isValid(widget)
    assert (shiboken6.isValid(ani), shiboken6.isValid(target)) == (False, False), "left running with no widget"
    assert capsys.readouterr().err == ""


@pytest.mark.parametrize("destroy", ["cpp", "python"])
def test_destroyed_mixin_widget_ignores_theme_changes(capsys, destroy):
    widget = Mixed()
    widget.show()
    enter(widget)
    if destroy == "cpp":
        shiboken6.delete(widget)
    else:
        del widget
    setThemeMode("dark")
    flush_deferred_deletes()
    setThemeMode("light")
    assert capsys.readouterr().err == ""


# --- value holders ------------------------------------------------------------------------------------------

@pytest.fixture
def registries():
    saved = dict(FluentAnimationProperObject.objects), dict(FluentAnimation.animations)
    yield
    for registry, entries in zip((FluentAnimationProperObject.objects, FluentAnimation.animations), saved):
        registry.clear()
        registry.update(entries)


@pytest.mark.parametrize("key, cls, attribute, initial, qt_value", [
    (Prop.POSITION, PositionObject, "_position", QPoint(0, 0), QPoint(0, 0)),
    (Prop.SCALE, ScaleObject, "_scale", 1, 1.0),
    (Prop.ANGLE, AngleObject, "_angle", 0, 0.0),
    (Prop.OPACITY, OpacityObject, "_opacity", 0, 0.0),
])
def test_holder_created_by_key(probe, key, cls, attribute, initial, qt_value):
    holder = FluentAnimationProperObject.create(key, probe)
    assert type(holder) is cls and holder.parent() is probe
    value = holder.getValue()
    assert value == initial and type(value) is type(initial) and getattr(holder, attribute) is value
    assert holder.property(key.value) == qt_value and type(holder.property(key.value)) is type(qt_value)
    assert cls().parent() is None


def test_float_holder_stores_floats_and_repaints(probe):
    scale = ScaleObject(probe)
    scale.setValue(2)
    assert scale.getValue() == 2.0 and type(scale.getValue()) is float and probe.updates == 1
    with pytest.raises(TypeError):
        scale.setValue("x")
    assert scale.getValue() == 2.0 and probe.updates == 1
    position = PositionObject(probe)
    marker = object()
    position.setValue(marker)
    assert position.getValue() is marker and probe.updates == 2


def test_holder_without_widget_parent_stores_then_fails(qapp):
    holder = OpacityObject()
    with pytest.raises(AttributeError):
        holder.setValue(0.5)
    assert holder.getValue() == 0.5


def test_base_holder(qapp):
    base = FluentAnimationProperObject()
    assert base.getValue() == 0 and base.setValue() is None and base.setValue(5) is None


@pytest.mark.parametrize("key, message", [
    ("position", "`position` has not been registered"),
    (7, "`7` has not been registered"),
    (Speed.FAST, "`FluentAnimationSpeed.FAST` has not been registered"),
])
def test_holder_registry_refuses_unknown_keys(qapp, key, message):
    with pytest.raises(ValueError) as raised:
        FluentAnimationProperObject.create(key)
    assert str(raised.value) == message


def test_holder_registration_keeps_the_first_and_is_shared(qapp, registries):
    class Other(FluentAnimationProperObject):
        pass

    assert FluentAnimationProperObject.register(Prop.POSITION)(Other) is Other
    assert FluentAnimationProperObject.objects[Prop.POSITION] is PositionObject
    assert type(FluentAnimationProperObject.create(Prop.POSITION)) is PositionObject
    assert PositionObject.register("glow")(Other) is Other
    assert FluentAnimationProperObject.objects["glow"] is Other
    assert type(ScaleObject.create("glow")) is Other


# --- Fluent animations --------------------------------------------------------------------------------------

def bezier(x1, y1, x2, y2, progress):
    """y of the cubic Bezier from (0, 0) to (1, 1) at the x given by `progress`."""
    def at(t, a, b):
        return 3 * (1 - t) ** 2 * t * a + 3 * (1 - t) * t ** 2 * b + t ** 3

    low, high = 0.0, 1.0
    for _ in range(60):
        mid = (low + high) / 2
        if at(mid, x1, x2) < progress:
            low = mid
        else:
            high = mid
    return at((low + high) / 2, y1, y2)


CURVES = {FluentAnimation: (0, 0, 1, 1), FastInvokeAnimation: (0, 0, 0, 1), StrongInvokeAnimation: (0.13, 1.62, 0, 0.92),
          FastDismissAnimation: (0, 0, 0, 1), SoftDismissAnimation: (1, 0, 1, 1),
          PointToPointAnimation: (0.55, 0.55, 0, 1), FadeInOutAnimation: (0, 0, 1, 1)}
DURATIONS = {FluentAnimation: (100, 100, 100), FastInvokeAnimation: (187, 333, 500),
             StrongInvokeAnimation: (667, 667, 667), FastDismissAnimation: (187, 333, 500),
             SoftDismissAnimation: (167, 167, 167), PointToPointAnimation: (187, 333, 500),
             FadeInOutAnimation: (83, 83, 83)}


def assert_curve(curve, points):
    assert curve.type() == QEasingCurve.Type.BezierSpline
    for i in range(1, 20):
        assert curve.valueForProgress(i / 20) == pytest.approx(bezier(*points, i / 20), abs=2e-3)


@pytest.mark.parametrize("cls", list(CURVES), ids=lambda c: c.__name__)
def test_new_animation_has_its_curve_and_fast_duration(qapp, cls):
    ani = cls()
    assert ani.duration() == DURATIONS[cls][0]
    assert_curve(ani.easingCurve(), CURVES[cls])
    assert_curve(cls.curve(), CURVES[cls])
    assert [ani.speedToDuration(speed) for speed in Speed] == list(DURATIONS[cls])
    ani.setSpeed(Speed.MEDIUM)
    assert ani.duration() == DURATIONS[cls][1]


def test_strong_invoke_overshoots():
    curve = StrongInvokeAnimation.curve()
    assert max(curve.valueForProgress(i / 100) for i in range(101)) > 1.05
    assert curve.valueForProgress(1.0) == pytest.approx(1.0)


def test_create_bezier_curve_adds_one_segment():
    curve = FluentAnimation.createBezierCurve(0.2, 0.1, 0.3, 0.9)
    assert curve.toCubicSpline() == [QPointF(0.2, 0.1), QPointF(0.3, 0.9), QPointF(1, 1)]


@pytest.mark.parametrize("speed", [0, 1, "FAST", None])
def test_plain_values_are_not_speeds(qapp, speed):
    assert FastInvokeAnimation().speedToDuration(speed) == 500


@pytest.mark.parametrize("kind", list(Kind), ids=lambda k: k.name)
@pytest.mark.parametrize("prop", list(Prop), ids=lambda p: p.name)
def test_create_every_registered_pair(probe, kind, prop):
    for index, speed in enumerate(Speed):
        ani = FluentAnimation.create(kind, prop, speed, parent=probe)
        cls = FluentAnimation.animations[kind]
        holder = ani.targetObject()
        assert type(ani) is cls and ani.parent() is probe
        assert type(holder) is FluentAnimationProperObject.objects[prop] and holder.parent() is probe
        assert ani.propertyName() == prop.value.encode()
        assert ani.duration() == DURATIONS[cls][index]
        assert_curve(ani.easingCurve(), CURVES[cls])
        assert ani.state() == STOPPED and ani.value() == holder.getValue()
    assert probe.updates == 0


def test_create_with_value_and_run_to_the_end(probe):
    ani = FluentAnimation.create(Kind.POINT_TO_POINT, Prop.OPACITY, Speed.SLOW, 0.0, probe)
    assert type(ani) is PointToPointAnimation and ani.duration() == 500
    holder = ani.targetObject()
    assert type(holder) is OpacityObject and holder.getValue() == 0.0 and probe.updates == 1
    assert ani.startValue() is None and ani.endValue() is None
    holder.setValue(0.25)
    ani.startAnimation(1.0)
    assert ani.state() == RUNNING and ani.startValue() == 0.25 and ani.endValue() == 1.0
    ani.setCurrentTime(250)
    assert holder.getValue() == pytest.approx(0.25 + 0.75 * bezier(0.55, 0.55, 0, 1, 0.5), abs=2e-3)
    updates = probe.updates
    finish(ani)
    assert holder.getValue() == 1.0 and probe.updates == updates + 1
    ani.startAnimation(0.5, 0)
    assert ani.startValue() == 0 and holder.getValue() == 0.0
    ani.setCurrentTime(100)
    ani.startAnimation(1.0)
    assert ani.currentTime() == 0 and ani.startValue() == pytest.approx(holder.getValue())


def test_create_position_animation_moves_a_point(probe):
    ani = FluentAnimation.create(Kind.FAST_INVOKE, Prop.POSITION, parent=probe)
    ani.startAnimation(QPoint(100, 40))
    finish(ani)
    assert ani.value() == QPoint(100, 40) and ani.duration() == 187


def test_create_uses_the_shared_registry_whatever_the_class(probe):
    assert type(FadeInOutAnimation.create(Kind.FAST_INVOKE, Prop.SCALE, parent=probe)) is FastInvokeAnimation


@pytest.mark.parametrize("args, message", [
    ((0, Prop.SCALE), "`0` has not been registered."),
    (("FAST_INVOKE", Prop.SCALE), "`FAST_INVOKE` has not been registered."),
    ((Prop.SCALE, Prop.SCALE), "`FluentAnimationProperty.SCALE` has not been registered."),
    ((Kind.FADE_IN_OUT, "opacity"), "`opacity` has not been registered"),
])
def test_create_refuses_unregistered_keys_before_building(probe, args, message):
    with pytest.raises(ValueError) as raised:
        FluentAnimation.create(*args, parent=probe)
    assert str(raised.value) == message
    assert probe.findChildren(QObject) == []


def test_create_failures_after_building_are_not_undone(probe, registries):
    FluentAnimationProperObject.register(7)(ScaleObject)
    with pytest.raises(AttributeError):
        FluentAnimation.create(Kind.FAST_INVOKE, 7, parent=probe)
    assert {type(c) for c in probe.findChildren(QObject)} == {ScaleObject, FastInvokeAnimation}
    with pytest.raises(TypeError):
        FluentAnimation.create(Kind.FAST_INVOKE, Prop.SCALE, value="big", parent=probe)
    with pytest.raises(AttributeError):
        FluentAnimation.create(Kind.FAST_INVOKE, Prop.SCALE, value=1.0)


def test_animation_registration_keeps_the_first(probe, registries):
    class Other(FluentAnimation):
        pass

    assert FluentAnimation.register(Kind.FAST_INVOKE)(Other) is Other
    assert FluentAnimation.animations[Kind.FAST_INVOKE] is FastInvokeAnimation
    assert type(FluentAnimation.create(Kind.FAST_INVOKE, Prop.ANGLE, parent=probe)) is FastInvokeAnimation
    assert FadeInOutAnimation.register("spin")(Other) is Other
    assert type(FluentAnimation.create("spin", Prop.ANGLE, parent=probe)) is Other


@pytest.mark.parametrize("use", [lambda a: a.value(), lambda a: a.setValue(1.0), lambda a: a.startAnimation(1.0)])
def test_animation_without_target_fails(qapp, use):
    ani = FastInvokeAnimation()
    with pytest.raises(AttributeError):
        use(ani)
    assert ani.state() == STOPPED
