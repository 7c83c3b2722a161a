// A module built only for the runtime's own tests: one function or method per
// shape of argument table and binding that the runtime offers.
#include "runtime/runtime.h"

using namespace kestro;

namespace {

// Filled at the end of `body`; `event` and `next_attribute` need it for their super lookups.
ClassRef Probe;

// Builds a tuple holding a new reference to each item, in the given order.
object pack(std::initializer_list<handle> items) {
    object tuple = steal(PyTuple_New(static_cast<Py_ssize_t>(items.size())));
    Py_ssize_t i = 0;
    for (handle h : items) PyTuple_SET_ITEM(tuple.ptr(), i++, Py_NewRef(h.ptr()));
    return tuple;
}

// Returns the parsed slots, so tests can see which values were accepted and that `f` comes back as
// a float.
object exact(handle, handle s, handle i, handle l, handle d, handle f, handle n) { return pack({s, i, l, d, f, n}); }
object optional_int(handle, handle i, handle j) { return pack({i, j}); }
// For keywords(1, 2, key=3, z=4) the result is (1, (2,), 3, 1, {'z': 4}).
object keywords(handle, handle a, handle args, handle key, handle opt, handle kwargs) {
    return pack({a, args, key, opt, kwargs});
}
// Appends to the instance's `calls` list.
void record(handle self, handle value) { call_method(attr(self, "calls"_n), "append"_n, value); }
void no_arg(handle self) { record(self, "no_arg"_n); }
void one_arg(handle self, handle value) { record(self, pack({"one_arg"_n, value})); }
object hidden(handle) { return to_object("hidden"_n); }
// Calls through the mangled form of `__hidden`, as Python code inside the class would.
object call_hidden(handle self) { return call_method(self, "_Probe__hidden"_n); }
object cached(handle cls, handle x) { return pack({cls, x}); }
object twice(handle x) { return steal(PyNumber_Add(x.ptr(), x.ptr())); }
object event(handle self, handle e) {
    record(self, "event"_n);
    // Passes the call on to the class that follows Probe in the instance's method order.
    return super_call(Probe, self, "event"_n, e);
}
object next_attribute(handle self, handle name) { return super_attr(Probe, self, name.ptr()); }  // super().<name>
object plain(handle a, handle b) { return pack({a, b}); }
// `n` is the value bound by `make_adder`, so make_adder(3)(2) gives 5 and make_adder(3)(2,
// scale=2) gives 10.
object added(handle n, handle x, handle scale) {
    return steal(PyNumber_Multiply(steal(PyNumber_Add(x.ptr(), n.ptr())).ptr(), scale.ptr()));
}
// describe(1, "a") returns "<1 | a>".
object describe(handle x, handle y) { return concat("<"_n, x, " | "_n, y, ">"_n); }
object instance_of(handle o, handle cls) { return to_object(is_instance(o, cls)); }
object make_adder(handle n) {
    return closure<&added>("adder", "make_adder.<locals>.adder", {arg("x"), arg("scale", to_object(1))}, n);
}
// Sets a ValueError carrying `message` and leaves through `throw_error`.
object fail(handle message) {
    PyErr_SetObject(PyExc_ValueError, message.ptr());
    throw_error();
}

void body(Module& m) {
    // Runs first, so that `m.get` can return QObject and Signal below.
    m.from_import("PySide6.QtCore", {"QObject", "Signal"});
    m.function<&plain>("plain", {arg("a"), arg("b", to_object(2))}, nullptr, "A plain module function.");
    m.function<&fail>("fail", {arg("message")});
    m.function<&make_adder>("make_adder", {arg("n")});
    m.function<&instance_of>("instance_of", {arg("o"), arg("cls")});
    m.function<&describe>("describe", {arg("x"), arg("y")});
    ClassBuilder cls(m, "Probe", {m.get("QObject")}, "Probe of the runtime.");
    cls.attr("fired", call(m.get("Signal"), global("int"_n)));
    // `n` accepts None only because its default is None; a non-float `f` is converted.
    cls.method<&exact>("exact", {arg("self"), arg("s").typed(ParamType::Str), arg("i").typed(ParamType::Int),
                                 arg("l").typed(ParamType::List), arg("d").typed(ParamType::Dict),
                                 arg("f").typed(ParamType::Float),
                                 arg("n", none()).typed(ParamType::Str).annotated("str")});
    // `i` accepts None because its default is None; `j`, whose default is 0, rejects None.
    cls.method<&optional_int>("optional_int", {arg("self"), arg("i", none()).typed(ParamType::Int),
                                               arg("j", to_object(0)).typed(ParamType::Int)});
    cls.method<&keywords>("keywords", {arg("self"), arg("a"), star_args("args"), keyword_only("key"),
                                       keyword_only("opt", to_object(1)), star_kwargs("kwargs")});
    cls.method<&no_arg>("no_arg", {arg("self")});
    cls.method<&one_arg>("one_arg", {arg("self"), arg("value")});
    cls.method<&hidden>("__hidden", {arg("self")});
    cls.method<&call_hidden>("call_hidden", {arg("self")});
    cls.cached_class_method<&cached>("cached", {arg("cls"), arg("x")});
    cls.static_method<&twice>("twice", {arg("x")});
    cls.method<&event>("event", {arg("self"), arg("e")});
    cls.method<&next_attribute>("next_attribute", {arg("self"), arg("name").typed(ParamType::Str)});
    // Probe is set before it is published or any method can run.
    Probe.set(cls.create());
    m.set("Probe", Probe);
}

}  // namespace

KESTRO_MODULE(_probe, body)
