// Argument tables: a published function's parameters declared once, as data,
// and the one parser that checks a call against them and produces every
// argument error message.
#pragma once

#include <Python.h>

#include <string>
#include <vector>

#include "runtime/object.h"

namespace kestro {

enum class ParamKind { Positional, VarArgs, KeywordOnly, VarKeywords };

// Exact-type parameters accept only an object of exactly that type (None only
// where the default is None); `Float` accepts any real number and passes a float.
enum class ParamType { Any, Str, Int, List, Dict, Float };

struct Param {
    const char* name;
    ParamKind kind = ParamKind::Positional;
    ParamType type = ParamType::Any;
    object default_value;  // null: required
    const char* annotation = nullptr;

    Param(const char* n) : name(n) {}
    Param(const char* n, object d) : name(n), default_value(std::move(d)) {}

    Param&& typed(ParamType t) && {
        type = t;
        return std::move(*this);
    }
    Param&& annotated(const char* text) && {
        annotation = text;
        return std::move(*this);
    }
};

// `arg("ctx", none())`, `star_args("args")`, `keyword_only("key", ...)`, `star_kwargs("kwargs")`.
inline Param arg(const char* name) { return Param(name); }
inline Param arg(const char* name, object default_value) { return Param(name, std::move(default_value)); }
inline Param star_args(const char* name) {
    Param p(name);
    p.kind = ParamKind::VarArgs;
    return p;
}
inline Param keyword_only(const char* name) {
    Param p(name);
    p.kind = ParamKind::KeywordOnly;
    return p;
}
inline Param keyword_only(const char* name, object default_value) {
    Param p(name, std::move(default_value));
    p.kind = ParamKind::KeywordOnly;
    return p;
}
inline Param star_kwargs(const char* name) {
    Param p(name);
    p.kind = ParamKind::VarKeywords;
    return p;
}

constexpr std::size_t max_parameters = 24;

// References the parser makes (the *args tuple, the **kwargs dict, converted
// floats), released when the call is over.
class ParsedReferences {
public:
    ParsedReferences() = default;
    ParsedReferences(const ParsedReferences&) = delete;
    ParsedReferences& operator=(const ParsedReferences&) = delete;
    ~ParsedReferences() {
        for (std::size_t i = 0; i < count_; ++i) Py_DECREF(refs_[i]);
    }
    // Keeps a new reference; false (with the host error set) for a failed one.
    bool keep(PyObject* reference) {
        if (reference == nullptr) return false;
        refs_[count_++] = reference;
        return true;
    }

private:
    PyObject* refs_[max_parameters];
    std::size_t count_ = 0;
};

// A function's parameters in declaration order. Parsing fills one slot per
// parameter, in that same order: the *args tuple and the **kwargs dict stand
// where they are declared.
class Signature {
public:
    static constexpr std::size_t max_slots = max_parameters;

    Signature(const char* name, std::vector<Param> params, const char* return_annotation = nullptr);

    const char* name() const { return name_.c_str(); }
    std::size_t slot_count() const { return params_.size(); }

    // Fills `slots` (borrowed references, or references kept in `held`).
    // Returns false with the host error set when the call does not fit.
    bool parse(PyObject* const* args, std::size_t nargs, PyObject* kwnames, PyObject** slots,
               ParsedReferences& held) const;

    // Objects published on the function: __defaults__, __kwdefaults__,
    // __annotations__ and a code object with matching argument names.
    object defaults() const;
    object kwdefaults() const;
    object annotations() const;
    object code(PyObject* qualname, PyObject* filename) const;

private:
    bool fail_count(std::size_t given) const;
    bool check_type(const Param& p, PyObject*& value, ParsedReferences& held) const;

    std::string name_;
    std::vector<Param> params_;  // in slot order
    std::vector<PyObject*> keyword_names_;  // interned, per slot (null for *args/**kwargs)
    std::vector<PyObject*> defaults_;       // per slot, null where required
    bool plain_ = true;  // positional parameters only, none typed: the common case has a short path
    const char* return_annotation_;
    std::size_t positional_ = 0;  // positional-or-keyword parameters
    std::size_t required_ = 0;    // leading positional parameters without default
    std::size_t keyword_only_ = 0;
    int varargs_slot_ = -1;
    int varkw_slot_ = -1;
};

}  // namespace kestro
