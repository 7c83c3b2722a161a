// kestro.material.waitkey.waitkey: the button with a loading state.
#include "runtime/runtime.h"

using namespace kestro;

namespace {

// Filled by the class creation in body. render_ui and mouse_press_event use it to reach the base
// implementations through super.
ClassRef LoadingButton;

const char* const doc =
    "\n    LoadingButton\n    Base Button\n\n    Args:\n        loading?: True | False\n"
    "        loadingPosition?: \"start\" | \"center\" | \"end\"\n        loadingIndicator?: \"Loading...\" | any str\n\n"
    "    Returns:\n        new instance of LoadingButton\n    ";

object qt(PyObject* flag) { return attr(attr(global("Qt"_n), "AlignmentFlag"_n), flag); }

// Only records the arguments on the instance. No Qt base initialisation, layout or styling happens
// until renderUi, so renderUi must run before the button is used as a widget.
void init(handle self, handle loading, handle loadingPosition, handle loadingIndicator, handle color, handle variant,
          handle size, handle onClick, handle sx, handle kwargs) {
    // A copy, so adding variant, size and color below leaves kwargs as it was. The copy is the
    // owner state later handed to _setKwargs.
    object own = steal(PyDict_Copy(kwargs.ptr()));
    if (PyDict_SetItem(own.ptr(), "variant"_n, variant.ptr()) < 0 || PyDict_SetItem(own.ptr(), "size"_n, size.ptr()) < 0 ||
        PyDict_SetItem(own.ptr(), "color"_n, color.ptr()) < 0)
        throw_error();
    set_attr(self, "_kwargs"_n, own);
    // The text comes from an extra "text" keyword. dict.get gives None when it is absent, and the
    // label then falls back to loadingIndicator.
    set_attr(self, "_text"_n, call_method(own, "get"_n, "text"_n));
    set_attr(self, "_variant"_n, variant);
    set_attr(self, "_size"_n, size);
    set_attr(self, "_color"_n, color);
    set_attr(self, "_onClick"_n, onClick);
    set_attr(self, "_sx"_n, sx);
    set_attr(self, "_loading"_n, loading);
    set_attr(self, "_loadingPosition"_n, loadingPosition);
    set_attr(self, "_loadingIndicator"_n, loadingIndicator);
}

// Builds the widget in a fixed order: base __init__ with the parent, sx and owner state, an object
// name, the label view and spinner in a horizontal layout, the loading wiring, and last the
// theme-driven stylesheet. Returns the button itself as the rendered widget.
object render_ui(handle self, handle ctx, handle parent) {
    super_call(LoadingButton, self, "__init__"_n, parent);
    object sx = attr(self, "_sx"_n);
    if (truthy(sx)) call_method(self, "_setSx"_n, sx);
    call_method(self, "_setKwargs"_n, attr(self, "_kwargs"_n));
    // The name is the #selector of every rule the stylesheet builders emit, and it is part of the
    // _get_stylesheet cache key.
    call_method(self, "setObjectName"_n, concat("LoadingButton-"_n, identity(self)));
    set_attr(self, "loadingWidget"_n,
             call(global("SvgWidget"_n), kw("key"_n, "eos-icons:loading"_n), kw("color"_n, "palette.grey._500"_n)));
    // useState(None) returns the value and its setter. onLoadingStateChange calls the setter with
    // a new Typography each time it runs.
    auto [content, setContent] = unpack<2>(call(global("useState"_n), none()));
    set_attr(self, "textContentWidget"_n, content);
    set_attr(self, "setTextContentWidget"_n, setContent);
    // The view is built on the content state, not on a fixed widget, so the label can be replaced
    // without touching the layout.
    set_attr(self, "view"_n, call(global("View"_n), kw("content"_n, attr(self, "textContentWidget"_n))));

    call_method(self, "setLayout"_n, call(global("QHBoxLayout"_n)));
    object layout = call_method(self, "layout"_n);
    call_method(layout, "setContentsMargins"_n, 0, 0, 0, 0);
    call_method(layout, "setAlignment"_n, steal(PyNumber_Or(qt("AlignCenter"_n).ptr(), qt("AlignVCenter"_n).ptr())));
    // The label view is added first and the spinner second. _update_loading may reinsert the
    // spinner at index 0 for the "start" position.
    call_method(layout, "addWidget"_n, call_method(attr(self, "view"_n), "renderUi"_n, kw("ctx"_n, ctx), kw("parent"_n, self)));
    call_method(layout, "addWidget"_n,
                call_method(attr(self, "loadingWidget"_n), "renderUi"_n, kw("ctx"_n, ctx), kw("parent"_n, self)));

    // Connects State.valueChanged to _update_loading. A plain loading value gets no connection, so
    // its spinner visibility is set only by the call below.
    call_method(self, "connectSignalSlot"_n);
    // Applied once now because the signal covers only later changes.
    call_method(self, "_update_loading"_n);
    object loading = attr(self, "_loading"_n);
    // With a State, onLoadingStateChange is registered with useEffect on it. The direct call after
    // it sets the initial label and enabled state either way.
    if (is_instance(loading, global("State"_n)))
        call(global("useEffect"_n), attr(self, "onLoadingStateChange"_n), list_of(loading));
    call_method(self, "onLoadingStateChange"_n);
    set_attr(self, "theme"_n, call(global("useTheme"_n)));
    // The stylesheet is tied to the theme state through useEffect, then built once immediately.
    call(global("useEffect"_n), attr(self, "_set_stylesheet"_n), list_of(attr(attr(self, "theme"_n), "state"_n)),
         kw("component"_n, self));
    call_method(self, "_set_stylesheet"_n);
    return borrow(self.ptr());
}

// Unwraps a State to its current value. Any other value, including the default None, is returned
// as is and tested for truthiness, so None means not loading.
object get_loading(handle self) {
    object loading = attr(self, "_loading"_n);
    if (is_instance(loading, global("State"_n))) return attr(loading, "value"_n);
    return loading;
}

// Disables the button while loading and shows the label in the theme's disabled text colour.
// Otherwise it re-enables the button and shows the plain button-variant label.
void on_loading_state_change(handle self, handle /*newVal*/) {
    const bool loading = truthy(call_method(self, "_get_loading"_n));
    // The label text is chosen only once the enabled state is set.
    auto label = [&] {
        object text = attr(self, "_text"_n);
        // With text "Save" the label stays "Save" in both states. With no text it is
        // loadingIndicator, which is None unless given.
        return truthy(text) ? text : attr(self, "_loadingIndicator"_n);
    };
    object typography;
    if (loading) {
        call_method(self, "setEnabled"_n, false);
        object text = label();
        object sx = steal(PyDict_New());
        if (PyDict_SetItem(sx.ptr(), "color"_n, "palette.text.disabled"_n) < 0) throw_error();
        typography = call(global("Typography"_n), kw("text"_n, text), kw("variant"_n, "button"_n), kw("sx"_n, sx));
    } else {
        call_method(self, "setEnabled"_n, true);
        typography = call(global("Typography"_n), kw("text"_n, label()), kw("variant"_n, "button"_n));
    }
    call(attr(self, "setTextContentWidget"_n), typography);
}

void connect_signal_slot(handle self) {
    object loading = attr(self, "_loading"_n);
    if (is_instance(loading, global("State"_n)))
        call_method(attr(loading, "valueChanged"_n), "connect"_n, attr(self, "_update_loading"_n));
}

// Shows the spinner while loading and hides it otherwise. When hidden it stays in the layout.
void update_loading(handle self, handle /*value*/) {
    if (truthy(call_method(self, "_get_loading"_n))) {
        // Only "start" gives index 0, before the label. "center", "end" or any other string give
        // index 1, after it.
        const int index = equals(attr(self, "_loadingPosition"_n), "start"_n) ? 0 : 1;
        object layout = call_method(self, "layout"_n);
        object spinner = attr(self, "loadingWidget"_n);
        call_method(layout, "insertWidget"_n, index, spinner);
        call_method(spinner, "setVisible"_n, true);
    } else {
        call_method(attr(self, "loadingWidget"_n), "setVisible"_n, false);
    }
}

// Stores sx on the class, not the instance, so every button shares the value last set. _getSxQss
// reads it.
void set_sx(handle cls, handle sx) { set_attr(cls, "sxDict"_n, sx); }

// Class-wide like _setSx. _get_stylesheet reads ownerState, so this must be called with the
// button's own kwargs just before.
void set_kwargs(handle cls, handle kwargs) { set_attr(cls, "ownerState"_n, kwargs); }

// Cached on its arguments, up to 128 entries. sxStr is unused in the body but keys the cache, so a
// different sx gives a new entry, while the rules come from the class-wide sxDict.
object get_sx_qss(handle cls, handle /*sxStr*/, handle className) {
    return call(global("get_qss_style"_n), attr(cls, "sxDict"_n), kw("class_name"_n, className));
}

// Cached on its arguments, up to 128 entries. size and theme_mode only key the cache; the size
// rules come from the owner-state root. Emits three blocks: the normal look, :hover, and
// [selected=true] from the checked slot.
object get_stylesheet(handle cls, handle objectName, handle variant, handle /*size*/, handle color,
                      handle /*theme_mode*/) {
    object theme = call(global("useTheme"_n));
    object styles = call_method(item(attr(theme, "components"_n), "TavButton"_n), "get"_n, "styles"_n);
    object root = item(styles, "root"_n);  // looked up before the owner state is read
    object TavButton_root = call(root, attr(cls, "ownerState"_n));
    object get_qss_style = global("get_qss_style"_n);
    object size = item(TavButton_root, "size"_n);
    object TavButton_root_size_qss = call(get_qss_style, size);
    object TavButton_root_size_textVariant_qss = call(get_qss_style, item(size, "textVariant"_n));
    // For variant "outlined" the key is "outlinedVariant", read at
    // colorStyle[color]["props"]["outlinedVariant"].
    object variant_key = concat(variant, "Variant"_n);
    auto variant_style = [&] {
        return item(item(item(item(TavButton_root, "colorStyle"_n), color), "props"_n), variant_key);
    };
    object TavButton_root_colorStyle_prop_variant_qss = call(get_qss_style, variant_style());
    object TavButton_root_colorStyle_prop_variant_slot_hover_qss =
        call(get_qss_style, item(item(variant_style(), "slots"_n), "hover"_n));
    object TavButton_root_colorStyle_prop_variant_slot_checked_qss =
        call(get_qss_style, item(item(variant_style(), "slots"_n), "checked"_n));
    // For object name "LoadingButton-7" the result is "#LoadingButton-7{...}", then
    // "#LoadingButton-7:hover {...}" and "#LoadingButton-7[selected=true] {...}", each filled with
    // the QSS built above.
    return concat("\n            #"_n, objectName, "{\n                "_n, TavButton_root_size_qss,
                  "\n                "_n, TavButton_root_size_textVariant_qss, "\n                "_n,
                  TavButton_root_colorStyle_prop_variant_qss, "\n            }\n            #"_n, objectName,
                  ":hover {\n                "_n, TavButton_root_colorStyle_prop_variant_slot_hover_qss,
                  "\n            }\n            #"_n, objectName, "[selected=true] {\n                "_n,
                  TavButton_root_colorStyle_prop_variant_slot_checked_qss, "\n            }\n        "_n);
}

// The "variant" Qt property is set from _variant before it is normalised, so on the first call it
// keeps any "Extended" suffix. _color and _variant are rewritten in place, so later calls see the
// normalised values.
void set_stylesheet(handle self, handle /*component_styled*/) {
    object theme_mode = attr(attr(call(global("useTheme"_n)), "palette"_n), "mode"_n);
    call_method(self, "setProperty"_n, "variant"_n, attr(self, "_variant"_n));
    if (equals(attr(self, "_color"_n), "inherit"_n)) set_attr(self, "_color"_n, "default"_n);
    // "Extended" is removed first, then lower-case "extended" becomes "contained". So
    // "outlinedExtended" gives "outlined" and "extended" gives "contained".
    object variant = call_method(attr(self, "_variant"_n), "replace"_n, "Extended"_n, ""_n);
    set_attr(self, "_variant"_n, call_method(variant, "replace"_n, "extended"_n, "contained"_n));

    // The builders read the class-wide owner state and sx only on a miss; record this button's own
    // first, so that a miss never builds one button's look from another button's properties.
    call_method(self, "_setKwargs"_n, attr(self, "_kwargs"_n));
    object object_name = call_method(self, "objectName"_n);
    object stylesheet = call_method(self, "_get_stylesheet"_n, object_name, attr(self, "_variant"_n),
                                    attr(self, "_size"_n), attr(self, "_color"_n), theme_mode);
    object sx_qss = to_object(""_n);
    object sx = attr(self, "_sx"_n);
    if (truthy(sx)) {
        call_method(self, "_setSx"_n, sx);
        // str(sx) goes into the cache key in place of the sx value itself. "#<objectName>" scopes
        // the sx rules to this button, and they follow the theme rules in the sheet.
        sx_qss = call_method(self, "_getSxQss"_n, kw("sxStr"_n, steal(PyObject_Str(sx.ptr()))),
                             kw("className"_n, concat("#"_n, object_name)));
    }
    call_method(self, "setStyleSheet"_n,
                concat("\n            "_n, stylesheet, "\n            "_n, sx_qss, "\n        "_n));
}

// Whether `callback` accepts the button as its one argument; false also when that cannot be told.
bool takes_button(handle callback, handle button) {
    // bind succeeds when the callback can be called with the button alone, as def f(btn) or def
    // f(*a) can. It raises TypeError for def f().
    object inspect = steal(PyImport_ImportModule("inspect"));
    PyObject* signature = PyObject_CallOneArg(attr(inspect, "signature"_n).ptr(), callback.ptr());
    PyObject* bound = signature ? PyObject_CallMethodOneArg(signature, "bind"_n, button.ptr()) : nullptr;
    Py_XDECREF(signature);
    if (bound != nullptr) {
        Py_DECREF(bound);
        return true;
    }
    // signature raises ValueError or TypeError for callables it cannot inspect, and bind raises
    // TypeError on a mismatch; both mean false. Any other error propagates.
    if (!PyErr_ExceptionMatches(PyExc_TypeError) && !PyErr_ExceptionMatches(PyExc_ValueError)) throw_error();
    PyErr_Clear();
    return false;
}

// Calls onClick with the button first. Errors that reach the caller stop the base mousePressEvent
// from running.
object mouse_press_event(handle self, handle event) {
    object on_click = attr(self, "_onClick"_n);
    if (is_instance(on_click, global("Callable"_n))) {
        PyObject* result = PyObject_CallOneArg(on_click.ptr(), self.ptr());
        if (result == nullptr) {
            // BaseException subclasses outside Exception, such as KeyboardInterrupt, propagate at
            // once with no retry.
            if (!PyErr_ExceptionMatches(PyExc_Exception)) throw_error();
            // Only a callback that cannot take the button is called again, without it: an error
            // raised inside one that does take it is its own, and a second call would repeat its effects.
            object first = steal(PyErr_GetRaisedException());
            if (takes_button(on_click, self)) {
                // Restores the first error, so the caller sees the callback's own exception, not
                // one from the signature check.
                PyErr_SetRaisedException(first.release().ptr());
                throw_error();
            }
            // Example: onClick=lambda: save() fails the first call with TypeError, cannot bind the
            // button, and is called here with no arguments. Its result is discarded.
            call(on_click);
        }
        Py_XDECREF(result);
    }
    // Reached after a successful callback, or when onClick is not callable, so Qt still handles
    // the press.
    return call(super_attr(LoadingButton, self, "mousePressEvent"_n), event);
}

// Imports the names that the methods look up as module globals at call time, then builds
// LoadingButton on QFrame and Component.
void body(Module& m) {
    m.set("asyncio", steal(PyImport_ImportModule("asyncio")));
    m.from_import("functools", {"lru_cache"});
    m.from_import("typing", {"Optional", "Union", "Callable", "Dict"});
    m.from_import("PySide6.QtCore", {"Qt", "QTimer", "QSize"});
    m.from_import("PySide6.QtWidgets", {"QHBoxLayout", "QFrame", "QWidget"});
    m.from_import("kestro.material.svg_widget", {"SvgWidget"});
    m.from_import("kestro.material.typography", {"Typography"});
    m.from_import("kestro.material.view", {"View"});
    m.from_import("kestro.hooks", {"State", "useState", "useEffect"});
    m.from_import("kestro.material.component", {"Component", "RenderContext"});
    m.from_import("kestro.material.styles", {"get_qss_style"});
    m.from_import("kestro.material.styles", {"useTheme"});
    m.from_import("kestro.i18n.use_translation", {"translate", "i18n"});

    ClassBuilder cls(m, "LoadingButton", {m.get("QFrame"), m.get("Component")}, doc);
    cls.method<&init>("__init__", {
        arg("self"),
        arg("loading", none()).annotated("Optional[State]"),
        arg("loadingPosition", to_object("start")).typed(ParamType::Str).annotated("str"),
        arg("loadingIndicator", none()).annotated("Optional[Union[str, State, Callable]]"),
        arg("color", to_object("default")).typed(ParamType::Str).annotated("str"),
        arg("variant", to_object("contained")).typed(ParamType::Str).annotated("str"),
        arg("size", to_object("medium")).typed(ParamType::Str).annotated("str"),
        arg("onClick", none()).annotated("Optional[Callable]"),
        arg("sx", none()).annotated("Optional[Union[State, Callable, str, Dict]]"),
        star_kwargs("kwargs"),
    });
    cls.method<&render_ui>("renderUi",
                           {arg("self"), arg("ctx").annotated("RenderContext"),
                            arg("parent", none()).annotated("Optional[QWidget]")},
                           "QWidget");
    cls.method<&get_loading>("_get_loading", {arg("self")});
    cls.method<&on_loading_state_change>("onLoadingStateChange", {arg("self"), arg("newVal", none())});
    cls.method<&connect_signal_slot>("connectSignalSlot", {arg("self")});
    cls.method<&update_loading>("_update_loading", {arg("self"), arg("value", none())});
    cls.class_method<&set_sx>("_setSx", {arg("cls"), arg("sx")});
    cls.class_method<&set_kwargs>("_setKwargs",
                                  {arg("cls"), arg("kwargs", steal(PyDict_New())).typed(ParamType::Dict).annotated("dict")});
    cls.cached_class_method<&get_sx_qss>("_getSxQss",
                                         {arg("cls"), arg("sxStr", to_object("")).typed(ParamType::Str).annotated("str"),
                                          arg("className", to_object("PyWidgetBase")).typed(ParamType::Str).annotated("str")},
                                         128);
    cls.cached_class_method<&get_stylesheet>("_get_stylesheet",
                                             {arg("cls"), arg("_objectName"),
                                              arg("_variant").typed(ParamType::Str).annotated("str"),
                                              arg("_size").typed(ParamType::Str).annotated("str"),
                                              arg("_color").typed(ParamType::Str).annotated("str"),
                                              arg("_theme_mode").typed(ParamType::Str).annotated("str")},
                                             128);
    cls.method<&set_stylesheet>("_set_stylesheet", {arg("self"), arg("component_styled", none())});
    cls.method<&mouse_press_event>("mousePressEvent", {arg("self"), arg("event")});
    LoadingButton.set(cls.create());
    m.set("LoadingButton", LoadingButton);
}

}  // namespace

KESTRO_MODULE(waitkey, body)
