// Interned attribute names.
//
// `"renderUi"_n` names an interned str made once per module on first use and
// kept for the life of the process, so attribute access and calls by name pay
// no string building on hot paths.
#pragma once

#include <Python.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cstddef>

namespace kestro {

template <std::size_t N>
struct FixedString {
    char text[N]{};
    constexpr FixedString(const char (&s)[N]) { std::copy_n(s, N, text); }
};

template <FixedString S>
struct Name {
    static PyObject* get() {
        // Never released: interned names live as long as the module.
        static PyObject* const object = [] {
            PyObject* name = PyUnicode_InternFromString(S.text);
            if (name == nullptr) Py_FatalError("cannot intern an attribute name");
            return name;
        }();
        return object;
    }
    static constexpr const char* c_str() { return S.text; }
    operator PyObject*() const { return get(); }
    operator pybind11::handle() const { return get(); }
};

namespace literals {
template <FixedString S>
constexpr Name<S> operator""_n() {
    return {};
}
}  // namespace literals

// An interned name made at run time (for names that come from data, such as
// parameter names in an argument table).
PyObject* intern(const char* text);

}  // namespace kestro
