"""Compiled functions: argument checking, binding, metadata, and how Qt sees them."""
import functools
import importlib
import inspect
import textwrap
import types

import pytest
from fresh_process import run_python
from PySide6.QtCore import QEvent, QObject
from PySide6.QtWidgets import QPushButton

from kestro_probe import _probe
from kestro_probe._probe import Probe


@pytest.fixture
def probe():
    p = Probe()
    p.calls = []
    return p


def call(fn):
    try:
        fn()
    except TypeError as error:
        return str(error)
    return None


@pytest.mark.parametrize("invoke, message", [
    (lambda p: Probe.no_arg(), "no_arg() takes exactly 1 positional argument (0 given)"),
    (lambda p: p.no_arg(1), "no_arg() takes exactly 1 positional argument (2 given)"),
    (lambda p: p.one_arg(), "one_arg() takes exactly 2 positional arguments (1 given)"),
    (lambda p: p.exact("s"), "exact() takes at least 6 positional arguments (2 given)"),
    (lambda p: p.exact("s", 1, [], {}, 1.0, None, None), "exact() takes at most 7 positional arguments (8 given)"),
    (lambda p: _probe.plain(), "plain() takes at least 1 positional argument (0 given)"),
    (lambda p: _probe.plain(1, 2, 3), "plain() takes at most 2 positional arguments (3 given)"),
    (lambda p: Probe.keywords(), "keywords() takes at least 2 positional arguments (0 given)"),
    (lambda p: p.one_arg(1, other=2), "one_arg() got an unexpected keyword argument 'other'"),
    (lambda p: _probe.plain(1, a=2), "plain() got multiple values for keyword argument 'a'"),
    (lambda p: p.keywords(1), "keywords() needs keyword-only argument key"),
    (lambda p: _probe.plain.__call__(1, **{1: 2}), "plain() keywords must be strings"),
    (lambda p: p.exact(1, 1, [], {}, 1.0), "Argument 's' has incorrect type (expected str, got int)"),
    (lambda p: p.exact("s", True, [], {}, 1.0), "Argument 'i' has incorrect type (expected int, got bool)"),
    (lambda p: p.exact("s", 1, (), {}, 1.0), "Argument 'l' has incorrect type (expected list, got tuple)"),
    (lambda p: p.exact("s", 1, [], None, 1.0), "Argument 'd' has incorrect type (expected dict, got NoneType)"),
    (lambda p: p.exact("s", 1, [], {}, "1"), "must be real number, not str"),
    (lambda p: p.exact(1, 1, [], {}, "1"), "must be real number, not str"),
    (lambda p: p.exact("s", 1, [], {}, 1.0, b"n"), "Argument 'n' has incorrect type (expected str, got bytes)"),
    # a keyword for a slot already filled by position, also where free keywords are collected
    (lambda p: p.one_arg(1, value=2), "one_arg() got multiple values for keyword argument 'value'"),
    (lambda p: p.one_arg(1, self=p), "one_arg() got multiple values for keyword argument 'self'"),
    (lambda p: p.keywords(1, 2, a=3, key=4), "keywords() got multiple values for keyword argument 'a'"),
    # required positional slots filled partly by keyword count up to the first gap
    (lambda p: Probe.one_arg(self=p), "one_arg() takes exactly 2 positional arguments (1 given)"),
    (lambda p: Probe.exact(p, "s", l=[], i=1), "exact() takes at least 6 positional arguments (4 given)"),
    (lambda p: Probe.keywords(a=1, key=2), "keywords() takes at least 2 positional arguments (0 given)"),
    # None passes only where the default is None; a bool is no int there either
    (lambda p: p.optional_int(True), "Argument 'i' has incorrect type (expected int, got bool)"),
    (lambda p: p.optional_int(j=None), "Argument 'j' has incorrect type (expected int, got NoneType)"),
    (lambda p: p.optional_int(1, False), "Argument 'j' has incorrect type (expected int, got bool)"),
])
def test_argument_errors(probe, invoke, message):
    assert call(lambda: invoke(probe)) == message


def test_arguments_reach_the_body(probe):
    class Text(str):
        pass

    assert probe.exact("s", 7, [1], {"k": 1}, 3, None) == ("s", 7, [1], {"k": 1}, 3.0, None)
    assert type(probe.exact("s", 7, [], {}, 3)[4]) is float
    assert call(lambda: probe.exact(Text("s"), 1, [], {}, 1.0)) == \
        "Argument 's' has incorrect type (expected str, got Text)"
    assert probe.keywords(1, 2, 3, key="k", extra=4) == (1, (2, 3), "k", 1, {"extra": 4})
    assert probe.keywords(a=1, key="k", opt=2) == (1, (), "k", 2, {})
    assert _probe.plain(b=3, a=1) == (1, 3)
    assert probe.optional_int() == (None, 0) and probe.optional_int(None, j=5) == (None, 5)
    assert Probe.one_arg(value=1, self=probe) is None and probe.calls == [("one_arg", 1)]


def test_metadata_is_made_once_and_matches_the_table():
    f = Probe.keywords
    assert (f.__name__, f.__qualname__, f.__module__) == ("keywords", "Probe.keywords", "kestro_probe._probe")
    assert f.__name__ is Probe.keywords.__name__ and f.__code__ is Probe.keywords.__code__
    assert str(inspect.signature(f)) == "(self, a, *args, key, opt=1, **kwargs)"
    assert f.__code__.co_varnames == ("self", "a", "key", "opt", "args", "kwargs")
    assert (f.__code__.co_argcount, f.__code__.co_kwonlyargcount) == (2, 2)
    assert f.__kwdefaults__ == {"opt": 1} and f.__defaults__ is None
    assert Probe.exact.__annotations__ == {"n": "str"}
    assert Probe.exact.__defaults__ == (None,)
    assert _probe.plain.__doc__ == "A plain module function."
    assert _probe.plain.__defaults__ == (2,)


def python_function():
    pass


@pytest.mark.parametrize("attribute", ["__name__", "__qualname__"])
@pytest.mark.parametrize("value", [5, None, b"adder"])
def test_names_take_only_text_as_on_a_python_function(attribute, value):
    adder = _probe.make_adder(1)
    for function in (adder, python_function):
        with pytest.raises(TypeError, match=f"^{attribute} must be set to a string object$"):
            setattr(function, attribute, value)
        with pytest.raises(TypeError, match=f"^{attribute} must be set to a string object$"):
            delattr(function, attribute)
    setattr(adder, attribute, "renamed")
    assert getattr(adder, attribute) == "renamed"
    assert repr(adder).startswith("<compiled function " + adder.__qualname__ + " at 0x")


def test_a_module_renamed_to_anything_still_makes_closures():
    result = run_python("""
        from kestro_probe import _probe
        _probe.__name__ = 5
        adder = _probe.make_adder(1)
        print(adder.__module__, adder(2), adder.__code__.co_filename)
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ["5", "3", "?"]


def test_binding_forms(probe):
    assert isinstance(probe.no_arg, types.MethodType) and probe.no_arg.__self__ is probe
    assert Probe.__dict__["no_arg"].__get__(None, Probe) is Probe.no_arg
    assert Probe.twice(4) == 8 and probe.twice("ab") == "abab"
    assert Probe.cached(1) == (Probe, 1)

    class Sub(Probe):
        pass

    assert Sub.cached(1) == (Sub, 1), "the memo is keyed by the class it is called through"
    assert isinstance(inspect.getattr_static(Probe, "cached").__func__, functools._lru_cache_wrapper)
    assert "_Probe__hidden" in Probe.__dict__ and "__hidden" not in Probe.__dict__
    assert probe.call_hidden() == "hidden"


def test_qt_calls_a_compiled_override_and_super_reaches_the_base(probe):
    """A compiled `event` override is called by Qt; its super call reaches QObject.event."""
    from PySide6.QtCore import QCoreApplication

    QCoreApplication.sendEvent(probe, QEvent(QEvent.Type.User))
    assert probe.calls == ["event"]


def test_compiled_methods_connect_by_their_argument_count(probe):
    """connect() picks what to pass from the slot's code object."""
    button = QPushButton()
    button.clicked.connect(probe.no_arg)
    button.clicked.connect(probe.one_arg)
    button.click()
    assert probe.calls == ["no_arg", ("one_arg", False)]
    probe.fired.connect(probe.one_arg)
    probe.fired.emit(5)
    assert probe.calls[-1] == ("one_arg", 5)


def test_errors_raised_in_a_body_propagate():
    with pytest.raises(ValueError, match="^boom$"):
        _probe.fail("boom")


# What PySide6 itself does with overrides, slots and initialisers.

def test_qt_ignores_a_builtin_in_the_class_dict(qapp):
    from PySide6.QtCore import QCoreApplication

    seen = []

    class Builtin(QObject):
        customEvent = seen.append  # a builtin, not a bound method on instance access

    class Function(QObject):
        def customEvent(self, event):
            seen.append("function")

    QCoreApplication.sendEvent(Builtin(), QEvent(QEvent.Type.User))
    assert seen == []
    QCoreApplication.sendEvent(Function(), QEvent(QEvent.Type.User))
    assert seen == ["function"]


def test_connecting_a_bound_builtin_is_refused_for_want_of_a_code_object():
    """connect() reads the slot's __code__, which only a function has (run in a process of its own)."""
    code = textwrap.dedent("""
        import types
        from PySide6.QtCore import QObject, Signal
        class Source(QObject):
            fired = Signal()
        source = Source()
        source.fired.connect(types.MethodType(len, source))
        print("connected")
        source.fired.emit()
    """)
    result = run_python(code)
    assert (result.returncode, result.stdout) == (1, "")
    assert result.stderr.splitlines()[-1] == ("AttributeError: 'builtin_function_or_method' object has no attribute "
                                              "'__code__'. Did you mean: '__call__'?")


def test_qt_initialiser_calls_the_next_class_init(qapp):
    from PySide6.QtWidgets import QWidget
    from kestro.material.component import Component

    calls = []

    class Mixin:
        def __init__(self, *args, **kwargs):
            calls.append("mixin")

    class Widget(QWidget, Mixin):
        pass

    Widget()
    assert calls == ["mixin"]
    assert "__init__" not in vars(Component)


def test_closures_keep_their_captured_values_and_connect(probe):
    add_one, add_ten = _probe.make_adder(1), _probe.make_adder(10)
    assert (add_one(2), add_ten(2), add_ten(2, scale=3)) == (3, 12, 36)
    assert add_one.__qualname__ == "make_adder.<locals>.adder" and add_one.__defaults__ == (1,)
    assert add_one.__code__ is add_ten.__code__
    assert add_one.__code__.co_varnames == ("x", "scale")
    with pytest.raises(TypeError, match=r"^adder\(\) takes at least 1 positional argument \(0 given\)$"):
        add_one()
    results = []
    probe.fired.connect(lambda value: results.append(add_ten(value)))
    probe.fired.connect(add_one)
    probe.fired.emit(5)
    assert results == [15]


class Impostor:
    """Reports another class than its own."""

    @property
    def __class__(self):
        return int


class Base:
    pass


class Derived(Base):
    pass


@pytest.mark.parametrize("make_object, cls", [
    (lambda: Derived(), Base),
    (lambda: Base(), Derived),
    (lambda: "text", str),
    (lambda: "text", int),
    (lambda: True, int),
    (lambda: Impostor(), int),
    (lambda: Impostor(), Impostor),
    (lambda: [], __import__("collections.abc").abc.Sequence),
    (lambda: {}, __import__("collections.abc").abc.Sequence),
    (lambda: QPushButton(), QObject),
    (lambda: QObject(), QPushButton),
    (lambda: QPushButton(), Probe),
    (lambda: Probe(), QObject),
    (lambda: 3, (str, int)),
    (lambda: 3, int | str),
])
def test_type_tests_answer_as_isinstance(qapp, make_object, cls):
    o = make_object()
    assert _probe.instance_of(o, cls) is isinstance(o, cls)


class ProbeChild(Probe):
    pass


class ReportsProbeChild:
    """A proxy that reports a subclass of Probe as its class."""

    @property
    def __class__(self):
        return ProbeChild


class HidesItsClass:
    def __getattribute__(self, name):
        raise AttributeError(name)


class ClassFails:
    @property
    def __class__(self):
        raise LookupError("no class today")


def outcome(fn):
    try:
        return "found", fn()
    except Exception as error:
        return type(error), str(error)


@pytest.mark.parametrize("make_object", [
    lambda: Probe(),
    lambda: ProbeChild(),
    lambda: ProbeChild,          # a class method's `self`
    lambda: Probe,
    lambda: ReportsProbeChild(),
    lambda: object(),
    lambda: QObject(),           # an instance of a base
    lambda: Impostor(),          # reports a class unrelated to Probe
    lambda: HidesItsClass(),
    lambda: ClassFails(),
    lambda: QObject,             # a base class
    lambda: int,
    lambda: 3,
], ids=["instance", "subclass-instance", "subclass", "class", "proxy", "object", "base-instance", "impostor",
        "no-class", "class-fails", "base-class", "unrelated-class", "int"])
@pytest.mark.parametrize("name", ["objectName", "__init__", "missing"])
def test_super_call_finds_or_refuses_as_the_host_super_does(qapp, make_object, name):
    obj = make_object()
    assert outcome(lambda: Probe.next_attribute(obj, name)) == outcome(lambda: getattr(super(Probe, obj), name))


def test_super_call_survives_a_lookup_that_changes_the_resolution_order():
    # Comparing the looked-up name with a key of a base's namespace runs Python code, which
    # here gives the class a new resolution order and frees the one being walked.
    result = run_python("""
        from kestro_probe._probe import Probe

        class ReplacesTheOrder:
            def __hash__(self):
                return hash("missing")

            def __eq__(self, other):
                Child.__bases__ = (Probe, Other)
                return False

        # More classes than the host keeps spare tuples for, so the old order is really freed.
        Mixin = type("Mixin", tuple(type(f"Mixin{i}", (), {}) for i in range(24)), {ReplacesTheOrder(): 1})
        Other = type("Other", (), {})
        class Child(Probe, Mixin):
            pass

        try:
            Probe.next_attribute(Child(), "missing")
        except AttributeError as error:
            print(error)
        print(Child.__mro__[-2].__name__)
    """)
    assert (result.returncode, result.stdout) == (0, "'super' object has no attribute 'missing'\nOther\n"), result.stderr


@pytest.mark.parametrize("module, owner, invoke, message", [
    ("kestro.material.typography.typography", "Typography", lambda cls: cls.renderUi(object()),
     "super(type, obj): obj (instance of object) is not an instance or subtype of type (Typography)."),
    ("kestro.material.option.option", "Option", lambda cls: cls.renderUi(object(), None),
     "super(type, obj): obj (instance of object) is not an instance or subtype of type (Option)."),
    ("kestro.material.data_grid.components.snapdemo", "ExampleWidget", lambda cls: cls.__init__(str),
     "super(type, obj): obj (type str) is not an instance or subtype of type (ExampleWidget)."),
], ids=["typography", "option", "snapdemo"])
def test_module_method_called_unbound_on_an_unrelated_object_refuses_it(qapp, module, owner, invoke, message):
    cls = getattr(importlib.import_module(module), owner)
    with pytest.raises(TypeError) as error:
        invoke(cls)
    assert str(error.value) == message


class Formatted:
    def __format__(self, spec):
        return f"formatted[{spec}]"


class Text(str):
    def __str__(self):
        return "str() of a Text"


class FormatsAsText:
    """Its format is a str subclass, which the host accepts from __format__."""
    def __format__(self, spec):
        return Text("€ formatted 😀")


@pytest.mark.parametrize("x, y", [
    ("plain", "ascii"),
    ("é", "€ and 😀"),
    (42, 2.5),
    (None, True),
    (Formatted(), Text("inner")),
    (FormatsAsText(), "ascii"),
    ("", ""),
])
def test_texts_are_built_as_an_f_string_builds_them(x, y):
    assert _probe.describe(x, y) == f"<{x} | {y}>"
