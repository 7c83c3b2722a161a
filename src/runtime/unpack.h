// `a, b = iterable`: unpacking into a fixed number of names.
#pragma once

#include <array>
#include <cstddef>

#include "runtime/object.h"

namespace kestro {

namespace detail {
[[noreturn]] inline void raise_too_many(std::size_t expected) {
    PyErr_Format(PyExc_ValueError, "too many values to unpack (expected %zd)", static_cast<Py_ssize_t>(expected));
    throw_error();
}
[[noreturn]] inline void raise_need_more(std::size_t found) {
    PyErr_Format(PyExc_ValueError, "need more than %zd value%.1s to unpack", static_cast<Py_ssize_t>(found),
                 found == 1 ? "" : "s");
    throw_error();
}
}  // namespace detail

// Exactly N members of `iterable`, in order; ValueError when it holds fewer or more.
template <std::size_t N>
std::array<object, N> unpack(handle iterable) {
    std::array<object, N> members;
    PyObject* o = iterable.ptr();
    if (PyTuple_CheckExact(o) || PyList_CheckExact(o)) {
        const Py_ssize_t size = PySequence_Fast_GET_SIZE(o);
        if (size > static_cast<Py_ssize_t>(N)) detail::raise_too_many(N);
        if (size < static_cast<Py_ssize_t>(N)) detail::raise_need_more(static_cast<std::size_t>(size));
        for (std::size_t i = 0; i < N; ++i) members[i] = borrow(PySequence_Fast_GET_ITEM(o, i));
        return members;
    }
    object iterator = steal(PyObject_GetIter(o));
    for (std::size_t i = 0; i < N; ++i) {
        PyObject* next = PyIter_Next(iterator.ptr());
        if (next == nullptr) {
            if (PyErr_Occurred()) throw_error();
            detail::raise_need_more(i);
        }
        members[i] = steal(next);
    }
    PyObject* extra = PyIter_Next(iterator.ptr());
    if (extra != nullptr) {
        Py_DECREF(extra);
        detail::raise_too_many(N);
    }
    if (PyErr_Occurred()) throw_error();
    return members;
}

}  // namespace kestro
