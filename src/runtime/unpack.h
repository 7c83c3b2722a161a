// `a, b = value`: unpacking an iterable into a fixed number of objects.
#pragma once

#include <array>

#include "runtime/object.h"

namespace kestro {

// Raises ValueError when the iterable gives fewer or more than N items. For N = 2 and a one-item
// list the message is "need more than 1 value to unpack".
template <std::size_t N>
std::array<object, N> unpack(handle value) {
    object iterator = steal(PyObject_GetIter(value.ptr()));
    std::array<object, N> items;
    for (std::size_t i = 0; i < N; ++i) {
        PyObject* next = PyIter_Next(iterator.ptr());
        if (next == nullptr) {
            if (PyErr_Occurred()) throw_error();
            PyErr_Format(PyExc_ValueError, "need more than %zd value%.1s to unpack", static_cast<Py_ssize_t>(i),
                         i == 1 ? "" : "s");
            throw_error();
        }
        items[i] = steal(next);
    }
    // One more item is read to prove that the iterator is exhausted.
    PyObject* extra = PyIter_Next(iterator.ptr());
    if (extra != nullptr) {
        Py_DECREF(extra);
        PyErr_Format(PyExc_ValueError, "too many values to unpack (expected %zd)", static_cast<Py_ssize_t>(N));
        throw_error();
    }
    // `PyIter_Next` returns null both at the end and on an error, so the error state tells them
    // apart.
    if (PyErr_Occurred()) throw_error();
    return items;
}

}  // namespace kestro
