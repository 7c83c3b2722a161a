// kestro.material.fieldnote.fieldnote: the helper or error text under a form
// field.
#include "runtime/runtime.h"

using namespace kestro;

namespace {

ClassRef FormHelperText;

// Only the serializer part is set up here, from a copy of the keywords passed with self first.
// QLabel's own initializer runs later in renderUi, where the parent is given, so parent and
// positional arguments are ignored at this point.
void init(handle self, handle /*parent*/, handle /*args*/, handle kwargs) {
    object properties = steal(PyDict_Copy(kwargs.ptr()));
    call_keywords(attr(global("Serializer"_n), "__init__"_n), properties, self);
}

// The value of a State property, or the property itself.
object current(handle self, PyObject* name) {
    object value = attr(self, name);
    if (is_instance(value, global("State"_n))) return attr(value, "value"_n);
    return value;
}

// This must run after __init__: its super call starts the next base after FormHelperText, QLabel,
// with the parent. Mouse events pass through the label. An effect is registered only for a
// property that is a State, with that State as its one dependency. A text change then refreshes
// the text, and an error change re-polishes the style. The text and stylesheet are filled once at
// the end whether or not States were given.
object render_ui(handle self, handle /*ctx*/, handle parent) {
    super_call(FormHelperText, self, "__init__"_n, parent);
    call_method(self, "setObjectName"_n, concat("FormHelperText-"_n, identity(self)));
    set_attr(self, "theme"_n, call(global("useTheme"_n)));
    call_method(self, "setAttribute"_n, attr(global("Qt"_n), "WA_TransparentForMouseEvents"_n));
    object text = attr(self, "_text"_n);
    if (is_instance(text, global("State"_n)))
        call(global("useEffect"_n), attr(self, "_updateHelperText"_n), list_of(text));
    object error = attr(self, "_error"_n);
    if (is_instance(error, global("State"_n)))
        call(global("useEffect"_n), attr(self, "_updateStyle"_n), list_of(error));
    call_method(self, "_updateHelperText"_n);
    return borrow(self.ptr());
}

object helper_text(handle self) { return current(self, "_text"_n); }
object error_value(handle self) { return current(self, "_error"_n); }

// The error is turned into its str form before the stylesheet is asked for, so the cached
// stylesheet is keyed by a string: True becomes "True" and None becomes "None".
void update_helper_text(handle self) {
    call_method(self, "setText"_n, call(global("getTranslatedText"_n), call_method(self, "_getHelperText"_n)));
    object error = steal(PyObject_Str(call_method(self, "_getError"_n).ptr()));
    call_method(self, "setStyleSheet"_n, call_method(self, "_get_stylesheet"_n, kw("error"_n, error)));
}

// Unpolish followed by polish makes Qt recompute the label's style from its current stylesheet;
// update then schedules a repaint.
void update_style(handle self) {
    call_method(call_method(self, "style"_n), "unpolish"_n, self);
    call_method(call_method(self, "style"_n), "polish"_n, self);
    call_method(self, "update"_n);
}

// Builds a QLabel rule from the theme's TavInput helperLabel style, given an owner state whose
// color is None. The error slot's style is appended only when error equals "True". Any other text,
// such as "1", "False" or "None", gives an empty error part.
object get_stylesheet(handle /*cls*/, handle error) {
    object theme = call(global("useTheme"_n));
    object owner_state = dict_of({{"color"_n, none()}});
    object styles = call_method(item(attr(theme, "components"_n), "TavInput"_n), "get"_n, "styles"_n);
    object helper_label = call(item(styles, "helperLabel"_n), owner_state);
    object helper_qss = call(global("get_qss_style"_n), helper_label);
    object error_qss = to_object(""_n);
    if (equals(error, "True"_n))
        error_qss = call(global("get_qss_style"_n), item(item(helper_label, "slots"_n), "error"_n));
    return concat("\n            QLabel {\n                "_n, helper_qss,
                  "\n                /* TavInput_helperLabel_slot_color_qss */\n                "_n, error_qss,
                  "\n            }\n        "_n);
}

void body(Module& m) {
    m.from_import("functools", {"lru_cache"});
    m.from_import("typing", {"Optional", "Union"});
    m.from_import("PySide6.QtWidgets", {"QLabel", "QWidget"});
    m.from_import("PySide6.QtCore", {"Qt"});
    m.from_import("kestro.hooks", {"State", "useEffect"});
    m.from_import("kestro.material.styles", {"useTheme"});
    m.from_import("kestro.i18n.use_translation", {"translate", "i18n"});
    m.from_import("kestro.material.styles", {"get_qss_style"});
    m.from_import("kestro.utils.translator", {"getTranslatedText"});
    m.from_import("kestro.material.component", {"Component", "RenderContext"});
    m.from_import("._serializer", {"Serializer"});

    // The bases are listed in this order: QLabel first, then Component and Serializer. This order
    // decides which initializer the super call in renderUi reaches.
    ClassBuilder cls(m, "FormHelperText", {m.get("QLabel"), m.get("Component"), m.get("Serializer")});
    cls.method<&init>("__init__", {arg("self"), arg("parent", none()), star_args("args"), star_kwargs("kwargs")});
    cls.method<&render_ui>("renderUi",
                           {arg("self"), arg("ctx").annotated("RenderContext"),
                            arg("parent", none()).annotated("Optional[QWidget]")},
                           "QWidget");
    cls.method<&helper_text>("_getHelperText", {arg("self")});
    cls.method<&error_value>("_getError", {arg("self")});
    cls.method<&update_helper_text>("_updateHelperText", {arg("self")});
    cls.method<&update_style>("_updateStyle", {arg("self")});
    cls.cached_class_method<&get_stylesheet>("_get_stylesheet",
                                             {arg("cls"), arg("error").typed(ParamType::Str).annotated("str")}, 128);
    FormHelperText.set(cls.create());
    m.set("FormHelperText", FormHelperText);
}

}  // namespace

KESTRO_MODULE(fieldnote, body)
