"""Every compiled method survives attributes that Python code replaced with values of another shape.

For each component, as the module tests build it, each attribute it stored on itself is replaced in
turn by a tuple, a list subclass, a dict, None, a str and an int, and each of its compiled methods is
called with plausible arguments. A call may return or raise; it must never take the interpreter down.
The sweep runs in a child process, so that a crash shows as the child's signal and stderr instead of
ending the test run.
"""
import inspect
import json
import signal
import sys
from pathlib import Path

from fresh_process import run_python

TESTS = Path(__file__).resolve().parent


# --- what the child process runs ------------------------------------------------------------------------


class ListSubclass(list):
    pass


def other_shapes(value):
    """Values of other shapes to store in place of `value`."""
    members = list(value) if isinstance(value, (list, tuple)) else [value]
    return [tuple(members), ListSubclass(members), dict(enumerate(members)), None, "xy", 3]


def build_components():
    """(name, make, render) for each compiled class, built as its tests build it.

    `make()` constructs one; `render(component)` renders what `make` made, or is None for a class that
    has no render step apart from its methods.
    """
    from types import SimpleNamespace

    from PySide6.QtWidgets import QLabel, QListWidget, QPushButton, QTableView, QWidget

    from kestro.form import FormProvider, useForm
    from kestro.hooks import useState
    from kestro.material.badge import Badge
    from kestro.material.button.pressdemo import TestButton
    from kestro.material.calendar_view._dateroll import DayScrollItemDelegate
    from kestro.material.data_grid.cellstore import DataGridModel
    from kestro.material.data_grid.components.snapdemo import ExampleWidget, PixmapWidget
    from kestro.material.dialog_content._serializer import Serializer
    from kestro.material.fieldnote import FormHelperText
    from kestro.material.hook_form.boundpick import HFSelect
    from kestro.material.linear_progress.barsweep import LinearQuery
    from kestro.material.option import Option
    from kestro.material.picker_base._reelsheet import PickerPanel
    from kestro.material.table import Table
    from kestro.material.typography import Typography
    from kestro.material.waitkey.waitkey import LoadingButton
    from kestro.material.window import animation as a

    host = QWidget()
    keep = [host]

    def rendered(component):
        return component.renderUi(None, host)

    def picker():
        panel = PickerPanel(host)
        panel.addColumn(["1", "2", "3"], 80)
        panel.addColumn(["x", "y"], 60)
        return panel

    def grid_model():
        view = QTableView()
        keep.append(view)
        columns = [{"headerName": "Name", "field": "name"}, {"field": "age", "align": "center"}]
        model = DataGridModel(view, columns, [{"name": "Ann", "age": 31}, {"name": "Bo", "age": 7}])
        view.setModel(model)
        return model

    def day_delegate():
        days = QListWidget()
        keep.append(days)
        days.addItems(["1", "2", "3"])
        delegate = DayScrollItemDelegate(days)
        days.setItemDelegate(delegate)
        return delegate

    def form_select():
        with FormProvider(useForm({"fruit": "b"})):
            return HFSelect(name="fruit", label="Fruit", options=["a", "b", "c"])

    class Button(a.BackgroundAnimationWidget, QPushButton):
        pass

    row = SimpleNamespace(_data=["x", lambda: "y", 3])
    loading, _ = useState(True)
    return [
        ("Typography", lambda: Typography(text="t", children=["a", "b"]), rendered),
        ("Typography without children", lambda: Typography(text="t", sx={"color": "red"}), rendered),
        ("Serializer", lambda: Serializer(children=[QLabel()], classes={}, sx="color: red;", text="t"), None),
        ("PickerPanel", picker, None),
        ("DayScrollItemDelegate", day_delegate, None),
        ("Badge", lambda: Badge(text="Hi", badgeContent="12", variant="busy"), rendered),
        ("Badge with icon", lambda: Badge(icon=":/done.svg", variant="dot", sx={"color": "red"}), rendered),
        ("FormHelperText", lambda: FormHelperText(text="t", error=True), rendered),
        ("AnimationBase", lambda: a.AnimationBase(QWidget(host)), None),
        ("TranslateYAnimation", lambda: a.TranslateYAnimation(QWidget(host)), None),
        ("BackgroundAnimationWidget", lambda: Button(host), None),
        ("BackgroundColorObject", lambda: Button(host).bgColorObject, None),
        ("DropShadowAnimation", lambda: a.DropShadowAnimation(QWidget(host)), None),
        ("PositionObject", lambda: a.PositionObject(host), None),
        ("ScaleObject", lambda: a.ScaleObject(host), None),
        ("FluentAnimation", lambda: a.FluentAnimation.create(a.FluentAnimationType.FAST_INVOKE,
                                                             a.FluentAnimationProperty.SCALE, parent=host), None),
        ("DataGridModel", grid_model, None),
        ("Table", lambda: Table(tableHead=["A", "B", "C"], children=[row], sx={"color": "red"}), rendered),
        ("ExampleWidget", ExampleWidget, None),
        ("PixmapWidget", PixmapWidget, None),
        ("LoadingButton", lambda: LoadingButton(loading=loading, text="Go", sx={"color": "red"},
                                                onClick=lambda: None), rendered),
        ("Option", lambda: Option(label="A"), rendered),
        ("Option with children", lambda: Option(children=[QLabel("a"), QLabel("b")]), rendered),
        ("LinearQuery", lambda: LinearQuery(color="primary"), None),
        ("HFSelect", form_select, rendered),
        ("TestButton", lambda: TestButton("Press", {"color": "red"}), None),
    ], keep


def plausible_arguments(component, method_name):
    """Values for required parameters: by name, by annotation, then by names that say little alone."""
    from PySide6.QtCore import QAbstractItemModel, QEvent, QPoint, QPointF, QRect, Qt
    from PySide6.QtGui import QColor, QEnterEvent, QFocusEvent, QMouseEvent, QPaintEvent
    from PySide6.QtWidgets import QWidget

    from kestro.material.window.animation import FluentAnimationProperty, FluentAnimationSpeed, FluentAnimationType

    press = QMouseEvent(QEvent.Type.MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt.MouseButton.LeftButton,
                        Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier)
    by_annotation = {
        "int": 0, "str": "primary", "float": 0.5, "list": ["2", "y"], "Iterable": ["p", "q"],
        "QColor": QColor("red"), "QWidget": QWidget(), "QPoint": QPoint(3, 4), "QMouseEvent": press,
        "QEvent": QEvent(QEvent.Type.Leave), "QEnterEvent": QEnterEvent(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1)),
        "RenderContext": None, "Qt.Orientation": Qt.Orientation.Horizontal,
        "FluentAnimationSpeed": FluentAnimationSpeed.FAST, "FluentAnimationType": FluentAnimationType.FAST_INVOKE,
        "FluentAnimationProperty": FluentAnimationProperty.SCALE, "BackgroundAnimationWidget": None,
    }
    by_name = {
        "obj": component, "pos": QPoint(10, 10), "opacity": 0.5,
        "row": 0, "col": 0, "column": 0, "color": QColor("red"), "state": True,
        "selected": True, "isSelect": True, "item": None, "widget": QWidget(), "name": "sweep", "endValue": 1.0,
        "y": 1.0, "x1": 0.1, "y1": 0.2, "x2": 0.3, "y2": 0.4, "speed": FluentAnimationSpeed.FAST, "parent": None,
        "error": "True", "sx": {"color": "red"}, "variant": "busy", "_objectName": "LoadingButton-1",
        "_variant": "contained", "_size": "medium", "_color": "primary", "_theme_mode": "light",
    }
    # The event handlers each take their own kind of event.
    events = {"paintEvent": QPaintEvent(QRect(0, 0, 20, 20)), "focusInEvent": QFocusEvent(QEvent.Type.FocusIn),
              "focusOutEvent": QFocusEvent(QEvent.Type.FocusOut)}
    for name in ("e", "event", "ev"):
        by_name[name] = events.get(method_name, press)
    if isinstance(component, QAbstractItemModel):
        by_name["index"] = component.index(0, 0)
    # Parameters whose name alone says too little: after the annotation, when there is none.
    by_name_otherwise = {"value": 0.5, "index": 0}
    return by_name, by_annotation, by_name_otherwise


def compiled_methods(component):
    """(name, callable) for each method of the component's compiled classes, bound to it."""
    seen = {}
    for cls in type(component).__mro__:
        for name, member in vars(cls).items():
            function = getattr(member, "__func__", member)
            function = getattr(function, "__wrapped__", function)
            if type(function).__name__ == "compiled_function" and name not in seen:
                seen[name] = getattr(component, name)
    return sorted(seen.items())


def arguments_for(method, component):
    function = inspect.unwrap(getattr(method, "__func__", method))
    code = function.__code__
    names = code.co_varnames[1:code.co_argcount]
    required = len(names) - len(function.__defaults__ or ())
    by_name, by_annotation, by_name_otherwise = plausible_arguments(component, function.__name__)
    annotations = function.__annotations__
    keyword_only = code.co_varnames[code.co_argcount:code.co_argcount + code.co_kwonlyargcount]
    values, keywords = [], {}
    wanted = [(name, values.append) for name in names[:required]]
    wanted += [(name, lambda v, n=name: keywords.__setitem__(n, v))
               for name in keyword_only if name not in (function.__kwdefaults__ or {})]
    for name, add in wanted:
        annotation = annotations.get(name)
        if name in by_name:
            add(by_name[name])
        elif annotation in by_annotation:
            add(by_annotation[annotation])
        elif name in by_name_otherwise:
            add(by_name_otherwise[name])
        else:
            raise LookupError(f"no plausible value for {function.__qualname__}({name})")
    return values, keywords


def own_attributes(component):
    # Dunder entries belong to the Qt binding (its meta-object capsule), not to the component.
    return sorted(a for a in vars(component) if not (a.startswith("__") and a.endswith("__")))


def sweep():
    """Runs every method under every replaced attribute; prints what it did as one JSON line."""
    from PySide6.QtWidgets import QApplication
    from shiboken6 import Shiboken

    app = QApplication.instance() or QApplication([])
    builders, keep = build_components()
    report = {}

    def attempt(call, *arguments, **keywords):
        try:
            call(*arguments, **keywords)
        except Exception:
            pass

    def replace(component, attribute, replacement):
        vars(component)[attribute] = replacement
        # The last line on stderr names the case a crash happened in.
        print(f"{name}: {attribute} = {type(replacement).__name__}", file=sys.stderr, flush=True)

    for name, make, render in builders:
        def finished():
            return render(make()) if render else make()

        attributes = own_attributes(finished())
        calls = 0
        for attribute in attributes:
            # What the constructor stored, replaced before the first render.
            if render and attribute in vars(constructed := make()):
                for replacement in other_shapes(vars(constructed)[attribute]):
                    component = make()
                    replace(component, attribute, replacement)
                    attempt(render, component)
                    calls += 1
            # Then on the finished component, every method.
            component = finished()
            calls_to_make = [(method, arguments_for(method, component)) for _, method in compiled_methods(component)]
            for replacement in other_shapes(vars(component)[attribute]):
                if isinstance(component, Shiboken.Object) and not Shiboken.isValid(component):
                    break
                replace(component, attribute, replacement)
                for method, (arguments, keywords) in calls_to_make:
                    attempt(method, *arguments, **keywords)
                    calls += 1
            app.processEvents()
        report[name] = {"attributes": len(attributes), "calls": calls}
    print("sweep:", json.dumps(report))
    keep.clear()


# --- the test ---------------------------------------------------------------------------------------------


def how_it_ended(result):
    if result.returncode < 0:
        cause = f"signal {signal.Signals(-result.returncode).name}"
    else:
        cause = f"exit status {result.returncode}"
    return f"the sweep ended by {cause}; its stderr ends with:\n{result.stderr[-6000:]}"


def test_no_replaced_attribute_takes_the_interpreter_down():
    result = run_python(f"""
        import faulthandler, sys
        faulthandler.enable()
        sys.path.insert(0, {str(TESTS)!r})
        import test_replaced_attributes
        test_replaced_attributes.sweep()
    """)
    assert result.returncode == 0, how_it_ended(result)
    report = json.loads(result.stdout.rsplit("sweep:", 1)[1])
    swept_nothing = {name: done for name, done in report.items() if not (done["attributes"] and done["calls"])}
    assert swept_nothing == {}
