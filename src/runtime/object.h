// Object handles and the host's object protocol, as module code uses it.
//
// Every helper returns an owning `object` or throws `error_already_set` with
// the host's error in it; the function trampoline turns that back into a
// raised exception. Calls go through vectorcall with the arguments on the
// C++ stack.
#pragma once

#include <Python.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

#include "runtime/names.h"

namespace kestro {

namespace py = pybind11;
using py::handle;
using py::object;
using namespace kestro::literals;

[[noreturn]] inline void throw_error() { throw py::error_already_set(); }

inline object steal(PyObject* o) {
    if (o == nullptr) throw_error();
    return py::reinterpret_steal<object>(o);
}
inline object borrow(PyObject* o) { return py::reinterpret_borrow<object>(o); }
inline object none() { return borrow(Py_None); }

// Raises `type(message)` as a host exception from C++ code.
[[noreturn]] inline void raise(PyObject* type, const char* message) {
    PyErr_SetString(type, message);
    throw_error();
}

// A keyword argument of a call: `kw("ctx"_n, ctx)`.
struct Keyword {
    PyObject* name;
    object value;
};

// Conversions of C++ call arguments to host objects.
inline object to_object(handle h) { return borrow(h.ptr()); }
inline object to_object(const object& o) { return o; }
inline object to_object(object&& o) { return std::move(o); }
inline object to_object(PyObject* o) { return borrow(o); }
inline object to_object(bool b) { return borrow(b ? Py_True : Py_False); }
inline object to_object(int v) { return steal(PyLong_FromLong(v)); }
inline object to_object(long v) { return steal(PyLong_FromLong(v)); }
inline object to_object(long long v) { return steal(PyLong_FromLongLong(v)); }
inline object to_object(unsigned v) { return steal(PyLong_FromUnsignedLong(v)); }
inline object to_object(double v) { return steal(PyFloat_FromDouble(v)); }
inline object to_object(const char* text) { return steal(PyUnicode_FromString(text)); }
inline object to_object(std::string_view text) {
    return steal(PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size())));
}
template <FixedString S>
object to_object(Name<S> name) {
    return borrow(name.get());
}
inline object to_object(const Keyword& k) { return k.value; }

template <class T>
Keyword kw(PyObject* name, T&& value) {
    return Keyword{name, to_object(std::forward<T>(value))};
}

namespace detail {
template <class T>
inline constexpr bool is_keyword_v = std::is_same_v<std::decay_t<T>, Keyword>;

template <class... A>
constexpr bool keywords_last() {
    bool seen_keyword = false;
    bool ok = true;
    ((seen_keyword = seen_keyword || is_keyword_v<A>, ok = ok && (is_keyword_v<A> || !seen_keyword)), ...);
    return ok;
}

template <class... A>
object keyword_names(const A&... args) {
    constexpr std::size_t count = (0 + ... + (is_keyword_v<A> ? 1 : 0));
    if constexpr (count == 0) {
        return object();
    } else {
        object names = steal(PyTuple_New(count));
        Py_ssize_t i = 0;
        auto add = [&](const auto& a) {
            if constexpr (is_keyword_v<decltype(a)>) PyTuple_SET_ITEM(names.ptr(), i++, Py_NewRef(a.name));
        };
        (add(args), ...);
        return names;
    }
}

// Calls `callable` or, when `self` is set, the method `name` of `self`.
template <class... A>
object vectorcall(PyObject* callable, PyObject* self, PyObject* name, A&&... args) {
    static_assert(keywords_last<A...>(), "keyword arguments come after positional ones");
    constexpr std::size_t n = sizeof...(A);
    constexpr std::size_t keywords = (0 + ... + (is_keyword_v<A> ? 1 : 0));
    object names = keyword_names(args...);
    object held[n + 1] = {object(), to_object(std::forward<A>(args))...};
    PyObject* stack[n + 2];
    stack[0] = nullptr;
    stack[1] = self;
    for (std::size_t i = 1; i <= n; ++i) stack[i + 1] = held[i].ptr();
    const std::size_t positional = n - keywords;
    if (self != nullptr) {
        return steal(PyObject_VectorcallMethod(name, stack + 1, (positional + 1) | PY_VECTORCALL_ARGUMENTS_OFFSET,
                                               names.ptr()));
    }
    return steal(PyObject_Vectorcall(callable, stack + 2, positional | PY_VECTORCALL_ARGUMENTS_OFFSET, names.ptr()));
}
}  // namespace detail

// callable(args...)
template <class... A>
object call(handle callable, A&&... args) {
    return detail::vectorcall(callable.ptr(), nullptr, nullptr, std::forward<A>(args)...);
}

// self.name(args...), without making a bound method where the host can avoid it.
template <class... A>
object call_method(handle self, PyObject* name, A&&... args) {
    return detail::vectorcall(nullptr, self.ptr(), name, std::forward<A>(args)...);
}

namespace detail {
// How the host names a callable in its call errors: "module.qualname()", or
// "qualname()" when it has no module or is a builtin.
inline object function_text(handle callable) {
    PyObject* qualname = nullptr;
    if (PyObject_GetOptionalAttr(callable.ptr(), "__qualname__"_n, &qualname) < 0) throw_error();
    if (qualname == nullptr) return steal(PyObject_Str(callable.ptr()));
    object name = steal(qualname);
    PyObject* module = nullptr;
    if (PyObject_GetOptionalAttr(callable.ptr(), "__module__"_n, &module) < 0) throw_error();
    object module_name = module ? steal(module) : borrow(Py_None);
    if (module_name.ptr() == Py_None) return steal(PyUnicode_FromFormat("%S()", name.ptr()));
    const int builtin = PyObject_RichCompareBool(module_name.ptr(), "builtins"_n, Py_EQ);
    if (builtin < 0) throw_error();
    if (builtin) return steal(PyUnicode_FromFormat("%S()", name.ptr()));
    return steal(PyUnicode_FromFormat("%S.%S()", module_name.ptr(), name.ptr()));
}

// The keywords of `callable(**mapping)`: a dict as it is, any other mapping copied into one.
inline object keyword_dict(handle callable, handle mapping) {
    if (PyDict_CheckExact(mapping.ptr())) return borrow(mapping.ptr());
    object keywords = steal(PyDict_New());
    if (PyDict_Merge(keywords.ptr(), mapping.ptr(), 1) == 0) return keywords;
    if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw_error();
    PyErr_Clear();
    PyErr_Format(PyExc_TypeError, "%U argument after ** must be a mapping, not %.200s",
                 function_text(callable).ptr(), Py_TYPE(mapping.ptr())->tp_name);
    throw_error();
}
}  // namespace detail

// callable(*args, **kwargs) with a ready-made tuple of arguments and, when
// given, a mapping of keywords.
inline object call_with(handle callable, handle args, handle kwargs) {
    object keywords = kwargs ? detail::keyword_dict(callable, kwargs) : object();
    return steal(PyObject_Call(callable.ptr(), args.ptr(), keywords.ptr()));
}

// callable(*positional, **kwargs), with a ready-made mapping of keywords.
template <class... A>
object call_keywords(handle callable, handle kwargs, A&&... positional) {
    object values[] = {object(), to_object(std::forward<A>(positional))...};
    object args = steal(PyTuple_New(sizeof...(A)));
    for (std::size_t i = 0; i < sizeof...(A); ++i) PyTuple_SET_ITEM(args.ptr(), i, values[i + 1].release().ptr());
    return call_with(callable, args, kwargs);
}

inline object attr(handle o, PyObject* name) { return steal(PyObject_GetAttr(o.ptr(), name)); }

inline void set_attr(handle o, PyObject* name, handle value) {
    if (PyObject_SetAttr(o.ptr(), name, value.ptr()) < 0) throw_error();
}

inline bool has_attr(handle o, PyObject* name) {
    int found = PyObject_HasAttrWithError(o.ptr(), name);
    if (found < 0) throw_error();
    return found == 1;
}

inline object item(handle o, handle key) { return steal(PyObject_GetItem(o.ptr(), key.ptr())); }

inline bool truthy(handle o) {
    int result = PyObject_IsTrue(o.ptr());
    if (result < 0) throw_error();
    return result == 1;
}

namespace detail {
// True when `metaclass` keeps type's own __instancecheck__ (as the Qt binding's does).
inline bool default_instancecheck(PyTypeObject* metaclass) {
    if (metaclass == &PyType_Type) return true;
    static PyObject* const type_check = _PyType_Lookup(&PyType_Type, "__instancecheck__"_n);
    return _PyType_Lookup(metaclass, "__instancecheck__"_n) == type_check;
}

// True when `o.__class__` is certainly `type(o)`: generic attribute lookup
// and object's own __class__, a data descriptor no instance can hide.
inline bool plain_class(PyObject* o) {
    PyTypeObject* type = Py_TYPE(o);
    if (type->tp_getattro != PyObject_GenericGetAttr) return false;
    static PyObject* const object_class = _PyType_Lookup(&PyBaseObject_Type, "__class__"_n);
    return _PyType_Lookup(type, "__class__"_n) == object_class;
}
}  // namespace detail

// isinstance(o, cls). For a class whose metaclass keeps the default check,
// the answer comes from the types alone unless `o` may report another
// __class__; everything else goes through the host's full protocol.
inline bool is_instance(handle o, handle cls) {
    if (PyType_Check(cls.ptr()) && detail::default_instancecheck(Py_TYPE(cls.ptr()))) {
        if (PyObject_TypeCheck(o.ptr(), reinterpret_cast<PyTypeObject*>(cls.ptr()))) return true;
        if (detail::plain_class(o.ptr())) return false;
    }
    int result = PyObject_IsInstance(o.ptr(), cls.ptr());
    if (result < 0) throw_error();
    return result == 1;
}

// The host's `a == b`, with its shortcut for the same object.
inline bool equals(handle a, handle b) {
    int result = PyObject_RichCompareBool(a.ptr(), b.ptr(), Py_EQ);
    if (result < 0) throw_error();
    return result == 1;
}

// `a | b`, as for Qt flags.
inline object operator|(const object& a, const object& b) { return steal(PyNumber_Or(a.ptr(), b.ptr())); }

inline bool is_none(handle o) { return o.ptr() == Py_None; }
inline bool is_str(handle o) { return PyUnicode_Check(o.ptr()); }
inline bool is_dict(handle o) { return PyDict_Check(o.ptr()); }
inline bool is_list(handle o) { return PyList_Check(o.ptr()); }
inline bool is_callable(handle o) { return PyCallable_Check(o.ptr()) == 1; }

// `f"{value}"`: a str unchanged, anything else formatted.
inline object format(handle value) {
    if (PyUnicode_CheckExact(value.ptr())) return borrow(value.ptr());
    return steal(PyObject_Format(value.ptr(), nullptr));
}

// The host's `id(o)`: the object's identity number.
inline object identity(handle o) { return steal(PyLong_FromVoidPtr(o.ptr())); }
// The host's `int(v)` of a float: truncated toward zero; NaN and infinities raise as int() does.
inline object int_toward_zero(double v) { return steal(PyLong_FromDouble(v)); }
inline long long as_long(handle o) {
    long long v = PyLong_AsLongLong(o.ptr());
    if (v == -1 && PyErr_Occurred()) throw_error();
    return v;
}
inline double as_double(handle o) {
    double v = PyFloat_AsDouble(o.ptr());
    if (v == -1.0 && PyErr_Occurred()) throw_error();
    return v;
}

}  // namespace kestro
