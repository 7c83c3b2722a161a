// Lists, dicts and lengths, as module code builds and reads them.
#pragma once

#include <initializer_list>
#include <type_traits>
#include <utility>

#include "runtime/object.h"

namespace kestro {

// `[a, b, ...]`
template <class... A>
object list_of(A&&... members) {
    object items[] = {to_object(std::forward<A>(members))...};
    constexpr Py_ssize_t n = sizeof...(A);
    object list = steal(PyList_New(n));
    for (Py_ssize_t i = 0; i < n; ++i) PyList_SET_ITEM(list.ptr(), i, items[i].release().ptr());
    return list;
}

// `{"key": value, ...}` with interned keys: `dict_of({{"size"_n, size}})`.
inline object dict_of(std::initializer_list<std::pair<PyObject*, object>> members) {
    object dict = steal(PyDict_New());
    for (const auto& [key, value] : members)
        if (PyDict_SetItem(dict.ptr(), key, value.ptr()) < 0) throw_error();
    return dict;
}

// The host's `len(o)`.
inline Py_ssize_t length(handle o) {
    const Py_ssize_t n = PyObject_Length(o.ptr());
    if (n < 0) throw_error();
    return n;
}

// `for member in iterable: visit(member)`, through the host's iteration
// protocol; a visit that returns false ends the loop, as `break` does.
template <class Visit>
void for_each(handle iterable, Visit&& visit) {
    object iterator = steal(PyObject_GetIter(iterable.ptr()));
    while (PyObject* next = PyIter_Next(iterator.ptr())) {
        object member = steal(next);
        if constexpr (std::is_same_v<decltype(visit(member)), bool>) {
            if (!visit(member)) return;
        } else {
            visit(member);
        }
    }
    if (PyErr_Occurred()) throw_error();
}

// The str's UTF-8 bytes; for any other object, `o.encode("utf-8")`.
inline object utf8_bytes(handle o) {
    if (PyUnicode_Check(o.ptr())) return steal(PyUnicode_AsUTF8String(o.ptr()));
    return call_method(o, "encode"_n, "utf-8"_n);
}

}  // namespace kestro
