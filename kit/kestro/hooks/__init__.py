import traceback
import types
import weakref

import shiboken6
from PySide6.QtCore import QObject, Signal, SignalInstance

__all__ = ["State", "useState", "useMemo", "useEffect"]


class State(QObject):
    valueChanged = Signal(object)

    def __init__(self, initial=None):
        super().__init__()
        self._value = initial
        self._effects = None

    @property
    def value(self):
        return self._value

    @value.setter
    def value(self, new):
        old = self._value
        self._value = new
        if _differs(new, old):
            self.valueChanged.emit(new)

    def _set_and_emit(self, new):
        self._value = new
        self.valueChanged.emit(new)


def _differs(a, b):
    if a is b:
        return False
    try:
        return bool(a != b)
    except Exception:
        # Objects whose comparison fails or is ambiguous count as changed.
        return True


def useState(initial):
    state = State(initial)
    return state, state._set_and_emit


def useMemo(fn, deps):
    return fn()


def _alive(obj):
    if isinstance(obj, shiboken6.Object):
        return shiboken6.isValid(obj)
    return True


def _weak_or_strong(obj):
    try:
        return weakref.ref(obj)
    except TypeError:
        return lambda: obj


def _weak_callable(callback):
    """A function returning the callback, or None once the object it is bound to is gone."""
    if not isinstance(callback, types.MethodType):
        return lambda: callback
    try:
        return weakref.WeakMethod(callback)
    except TypeError:
        pass
    # The function itself may not support weak references (some compiled functions).
    func, owner = callback.__func__, _weak_or_strong(callback.__self__)

    def rebind():
        obj = owner()
        return None if obj is None else types.MethodType(func, obj)

    return rebind


class _Effect:
    __slots__ = ("_callback", "_component")

    def __init__(self, callback, component):
        self._callback = _weak_callable(callback)
        self._component = None if component is None else _weak_or_strong(component)

    def target(self):
        """The callback to run, or None once its owner is gone."""
        callback = self._callback()
        if callback is None:
            return None
        owner = getattr(callback, "__self__", None)
        if owner is not None and not _alive(owner):
            return None
        if self._component is not None:
            component = self._component()
            if component is None or not _alive(component):
                return None
        return callback


class _EffectRegistry:
    def __init__(self):
        self._effects = []
        self._prune_at = 64

    def add(self, effect):
        # Dead effects are dropped when the list has doubled since the last
        # sweep, so registering stays cheap however many widgets register.
        if len(self._effects) >= self._prune_at:
            self._effects = [e for e in self._effects if e.target() is not None]
            self._prune_at = max(64, 2 * len(self._effects))
        self._effects.append(effect)

    def run(self):
        dead = set()
        for effect in list(self._effects):
            callback = effect.target()
            if callback is None:
                dead.add(id(effect))
                continue
            try:
                callback()
            except Exception:
                traceback.print_exc()
        if dead:
            self._effects = [e for e in self._effects if id(e) not in dead]


_signal_registries = {}


def _connect_registry(signal):
    registry = _EffectRegistry()

    def dispatch(*_args):
        registry.run()

    signal.connect(dispatch)
    return registry


def _registry_for(dependency):
    if isinstance(dependency, State):
        if dependency._effects is None:
            dependency._effects = _connect_registry(dependency.valueChanged)
        return dependency._effects
    if isinstance(dependency, SignalInstance):
        registry = _signal_registries.get(dependency)
        if registry is None:
            registry = _signal_registries[dependency] = _connect_registry(dependency)
        return registry
    return None


def useEffect(callback, dependencies, component=None):
    if not callable(callback):
        raise TypeError(f"useEffect() callback must be callable, not {type(callback).__name__}")
    # Checked before any is registered: a dependency that could never fire would
    # otherwise leave the effect silently dead.
    registries = []
    for dependency in dependencies:
        registry = _registry_for(dependency)
        if registry is None:
            raise TypeError(f"useEffect() dependency must be a State or a Qt signal, not {type(dependency).__name__}")
        registries.append(registry)
    for registry in registries:
        registry.add(_Effect(callback, component))
