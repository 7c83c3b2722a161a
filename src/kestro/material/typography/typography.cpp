// kestro.material.typography.typography: the kit's themed text label.
#include "runtime/runtime.h"

using namespace kestro;

namespace {

// Set in body to the built class; render_ui and mouse_press_event use it to reach the base
// classes' methods.
ClassRef Typography;

// Looks up a member of Qt by name, such as Qt.AlignLeft.
object qt(PyObject* flag) { return attr(global("Qt"_n), flag); }

// The keywords are kept on self as _kwargs and then passed to Serializer.__init__; parent and
// positional arguments are dropped, and the Qt base's __init__ runs in renderUi.
void init(handle self, handle /*parent*/, handle /*args*/, handle kwargs) {
    set_attr(self, "_kwargs"_n, kwargs);
    call_keywords(attr(global("Serializer"_n), "__init__"_n), attr(self, "_kwargs"_n), self);
}

// Text children: strings given as children become labels.
bool make_text_children(handle self) {
    // Returns true for a string, or for a list whose scan leaves all_texts true; _children is then
    // replaced by a new list with one QLabel per string. An empty list also returns true and
    // leaves an empty, falsy list, so render_ui takes the childless branch; None or a widget
    // returns false and changes nothing.
    object children = attr(self, "_children"_n);
    object labels;
    if (is_list(children)) {
        bool all_texts = true;
        for_each(children, [&](handle child) { return all_texts = is_str(child); });
        if (!all_texts) return false;
        labels = steal(PyList_New(0));
        for_each(children, [&](handle child) {
            object label = call(global("QLabel"_n), child);
            if (PyList_Append(labels.ptr(), label.ptr()) < 0) throw_error();
        });
    } else if (is_str(children)) {
        labels = steal(PyList_New(0));
        object label = call(global("QLabel"_n), children);
        if (PyList_Append(labels.ptr(), label.ptr()) < 0) throw_error();
    } else {
        return false;
    }
    set_attr(self, "_children"_n, labels);
    return true;
}

// Component is checked first and rendered with ctx; an Iconify becomes a flat QToolButton showing
// its qIcon; anything else is passed to QLabel.
object child_widget(handle item, handle ctx) {
    if (is_instance(item, global("Component"_n))) return call_method(item, "renderUi"_n, kw("ctx"_n, ctx));
    if (is_instance(item, global("Iconify"_n))) {
        object button = call(global("QToolButton"_n));
        call_method(button, "setIcon"_n, call_method(item, "qIcon"_n));
        call_method(button, "setStyleSheet"_n, "background-color: none; border: none;"_n);
        return button;
    }
    return call(global("QLabel"_n), item);
}

// Sets `alignment(flag)` on `target` by `align`: "left", "center" or "right".
void align_by(handle target, handle align, bool vertically_centred) {
    // Any other value leaves the alignment unchanged; with vertically_centred, "right" gives
    // AlignRight | AlignVCenter.
    object flag;
    if (equals(align, "left"_n)) flag = qt("AlignLeft"_n);
    else if (equals(align, "center"_n)) flag = qt("AlignCenter"_n);
    else if (equals(align, "right"_n)) flag = qt("AlignRight"_n);
    else return;
    if (vertically_centred) flag = flag | qt("AlignVCenter"_n);
    call_method(target, "setAlignment"_n, flag);
}

void follow_state_text(handle self) {
    // Only a State text is followed: its valueChanged then reruns reTranslation.
    object text = attr(self, "_text"_n);
    if (is_instance(text, global("State"_n)))
        call_method(attr(text, "valueChanged"_n), "connect"_n, attr(self, "reTranslation"_n));
}

// With children, self holds a left, vertically centred QHBoxLayout of the child widgets followed
// by a text QLabel, _lbl_text; without them, self is the text label itself. Both paths then hook
// language changes, set the text once, register the theme effect, connect destroyed to
// _on_destroyed and apply the sheet.
object render_ui(handle self, handle ctx, handle parent) {
    super_call(Typography, self, "__init__"_n, parent);
    call_method(self, "setObjectName"_n, concat("Typography-"_n, identity(self)));

    // Runs before the truthiness check because it may replace _children; its result tells the loop
    // below that the entries are already QLabels.
    const bool text_children = make_text_children(self);
    if (truthy(attr(self, "_children"_n))) {
        call_method(self, "setLayout"_n, call(global("QHBoxLayout"_n)));
        call_method(call_method(self, "layout"_n), "setAlignment"_n, qt("AlignLeft"_n) | qt("AlignVCenter"_n));
        call_method(call_method(self, "layout"_n), "setContentsMargins"_n, 0, 0, 0, 0);
        object children = attr(self, "_children"_n);
        // Only a list's entries are added; a single non-list child still gets the layout and the
        // text label.
        if (is_list(children)) {
            for_each(children, [&](handle item) {
                object widget = text_children ? borrow(item.ptr()) : child_widget(item, ctx);
                call_method(call_method(self, "layout"_n), "addWidget"_n, widget);
            });
        }
        // The presence of _lbl_text is what later sends reTranslation to the label instead of
        // self.
        set_attr(self, "_lbl_text"_n, call(global("QLabel"_n), self));
        object label = attr(self, "_lbl_text"_n);
        call_method(label, "setObjectName"_n, "textContent"_n);
        call_method(call_method(self, "layout"_n), "addWidget"_n, label);
        if (truthy(attr(self, "_wrap"_n))) call_method(label, "setWordWrap"_n, true);
        follow_state_text(self);
        // Only the horizontal flag is set here, since the layout already carries AlignVCenter.
        align_by(label, attr(self, "_align"_n), false);
    } else {
        if (truthy(attr(self, "_wrap"_n))) call_method(self, "setWordWrap"_n, true);
        follow_state_text(self);
        align_by(self, attr(self, "_align"_n), true);
    }
    call_method(attr(global("i18n"_n), "langChanged"_n), "connect"_n, attr(self, "reTranslation"_n));
    // Sets the text once now, before any language change.
    call_method(self, "reTranslation"_n);
    set_attr(self, "theme"_n, call(global("useTheme"_n)));
    object dependencies = list_of(attr(attr(self, "theme"_n), "state"_n));
    call(global("useEffect"_n), attr(self, "_set_stylesheet"_n), dependencies);
    call_method(attr(self, "destroyed"_n), "connect"_n, attr(self, "_on_destroyed"_n));
    call_method(self, "_set_stylesheet"_n);
    return borrow(self.ptr());
}

// A widget given as the text is shown inside the component; Qt keeps the
// first layout a widget gets, so a later refresh re-adds it to that one.
void show_widget_text(handle self) {
    // Each call makes a fresh QHBoxLayout request with no margins and adds _text to whatever
    // layout self then has.
    call_method(self, "setLayout"_n, call(global("QHBoxLayout"_n)));
    call_method(call_method(self, "layout"_n), "setContentsMargins"_n, 0, 0, 0, 0);
    call_method(call_method(self, "layout"_n), "addWidget"_n, attr(self, "_text"_n));
}

object translated_text(handle self) { return call_method(self, "_getTranslatedText"_n, attr(self, "_text"_n)); }

void re_translation(handle self, handle /*text*/) {
    // Three cases in order: with _lbl_text the label gets the translated text; a widget _text is
    // shown inside self; otherwise self shows the text. The text argument is ignored.
    if (has_attr(self, "_lbl_text"_n)) {
        call_method(attr(self, "_lbl_text"_n), "setText"_n, translated_text(self));
    } else if (is_instance(attr(self, "_text"_n), global("QWidget"_n))) {
        show_widget_text(self);
    } else {
        call_method(self, "setText"_n, translated_text(self));
    }
}

long long size_hint_width(handle widget) {
    return as_long(call_method(call_method(widget, "sizeHint"_n), "width"_n));
}

void re_translation_old(handle self, handle /*text*/) {
    // Like reTranslation, but it also sets a minimum width: the widths of QWidget children plus
    // the label's, plus 16, so children of 40 and 30 with a 50-wide label give 136. A non-list
    // child's own width is used instead of a sum.
    if (has_attr(self, "_lbl_text"_n)) {
        call_method(attr(self, "_lbl_text"_n), "setText"_n, translated_text(self));
        object children = attr(self, "_children"_n);
        long long width;
        if (is_list(children)) {
            long long total_children_w = 0;
            for_each(children, [&](handle member) {
                if (is_instance(member, global("QWidget"_n))) total_children_w += size_hint_width(member);
            });
            width = total_children_w + size_hint_width(attr(self, "_lbl_text"_n)) + 16;
        } else {
            width = size_hint_width(children) + size_hint_width(attr(self, "_lbl_text"_n)) + 16;
        }
        call_method(self, "setMinimumWidth"_n, width);
    } else if (is_instance(attr(self, "_text"_n), global("QWidget"_n))) {
        show_widget_text(self);
    } else {
        call_method(self, "setText"_n, translated_text(self));
        // adjustSize resizes self to the new text; the minimum width is then its hint plus 16.
        call_method(self, "adjustSize"_n);
        call_method(self, "setMinimumWidth"_n, size_hint_width(self) + 16);
    }
}

object colour_declarations(handle self) {
    // Only these nine names take colours from the theme; the first match returns, and any other
    // _color, such as "#ff0000", gives "".
    static const char* const colours[] = {"primary",     "secondary",     "info",         "success",     "warning",
                                          "error",       "textPrimary",   "textSecondary", "textDisabled"};
    object colour = attr(self, "_color"_n);
    for (const char* name : colours) {
        if (!equals(colour, to_object(name))) continue;
        object components = attr(attr(self, "theme"_n), "components"_n);
        object styles = call_method(item(components, "TavTypography"_n), "get"_n, "styles"_n);
        // The entry is theme.components["TavTypography"].styles.root[_color], turned into QSS by
        // get_qss_style.
        object root = call_method(call_method(styles, "get"_n, "root"_n), "get"_n, attr(self, "_color"_n));
        return call(global("get_qss_style"_n), root);
    }
    return to_object(""_n);
}

// Handles _sx the same way as plain QSS text, except that dict results are rendered with
// class_name "QLabel".
object sx_rules(handle self) {
    object sx = attr(self, "_sx"_n);
    if (!truthy(sx)) return to_object(""_n);
    if (is_dict(sx)) return call(global("get_qss_style"_n), sx, kw("class_name"_n, "QLabel"_n));
    if (is_callable(sx)) {
        object result = call(sx);
        if (is_dict(result)) return call(global("get_qss_style"_n), result, kw("class_name"_n, "QLabel"_n));
        if (is_str(result)) return result;
        return to_object(""_n);
    }
    if (is_str(sx)) return sx;
    return to_object(""_n);
}

void set_stylesheet(handle self, handle /*component_styled*/) {
    // The theme is fetched anew, so the effect's argument is unused; the variant's style is the
    // theme's typography attribute named by _variant.
    set_attr(self, "theme"_n, call(global("useTheme"_n)));
    object typography_style = attr(attr(attr(self, "theme"_n), "typography"_n), attr(self, "_variant"_n).ptr());
    object typography_qss = call_method(typography_style, "to_qss_props"_n);
    object TavTypography_root_qss = colour_declarations(self);

    // "text-align" in an sx mapping aligns the label itself; it is taken out of
    // the caller's mapping, so later builds no longer see it.
    object text_align = to_object(""_n);
    object sx = attr(self, "_sx"_n);
    // For example {"text-align": "center", "color": "red"} centres the label both ways and leaves
    // {"color": "red"}, so sx_rules, run afterwards, never emits text-align.
    if (truthy(sx) && is_dict(sx) && PySequence_Contains(sx.ptr(), "text-align"_n) == 1) {
        text_align = item(sx, "text-align"_n);
        call_method(sx, "pop"_n, "text-align"_n);
    }
    if (truthy(text_align)) align_by(self, text_align, true);

    // The variant and colour declarations share one QLabel block, with the sx rules after it.
    object stylesheet = concat("\n            QLabel {\n                "_n, typography_qss, "\n                "_n,
                               TavTypography_root_qss, "\n            }\n            "_n, sx_rules(self),
                               "\n        "_n);
    call_method(self, "setStyleSheet"_n, stylesheet);
}

object mouse_press_event(handle self, handle ev) {
    // _onClick is called with no arguments before the base handler, whose result is returned.
    if (truthy(attr(self, "_onClick"_n))) call(attr(self, "_onClick"_n));
    return call(super_attr(Typography, self, "mousePressEvent"_n), ev);
}

void body(Module& m) {
    m.from_import("typing", {"Callable", "Optional"});
    m.from_import("PySide6.QtGui", {"QMouseEvent"});
    m.from_import("PySide6.QtWidgets", {"QHBoxLayout", "QLabel", "QWidget", "QToolButton"});
    m.from_import("PySide6.QtCore", {"Qt"});
    m.from_import("kestro.hooks", {"State", "useEffect"});
    m.from_import("kestro.material.styles", {"useTheme"});
    m.from_import("kestro.material.styles.create_theme.typography", {"TypographyStyle"});
    m.from_import("kestro.material.styles", {"get_qss_style"});
    m.from_import("kestro.i18n.use_translation", {"translate", "i18n"});
    m.from_import("kestro.material.component", {"Component", "RenderContext"});
    m.from_import("kestro.material.widget_base", {"PyWidgetBase"});
    m.from_import("kestro.material.iconify", {"Iconify"});
    m.from_import("._serializer", {"Serializer"});

    // The base order QLabel, Component, PyWidgetBase, Serializer decides where super_call and
    // super_attr lookups land. Both translation methods are registered, though render_ui connects
    // only reTranslation.
    ClassBuilder cls(m, "Typography", {m.get("QLabel"), m.get("Component"), m.get("PyWidgetBase"), m.get("Serializer")});
    cls.method<&init>("__init__", {arg("self"), arg("parent", none()), star_args("args"), star_kwargs("kwargs")});
    cls.method<&render_ui>("renderUi",
                           {arg("self"), arg("ctx", none()).annotated("RenderContext"),
                            arg("parent", none()).annotated("Optional[QWidget]")},
                           "QWidget");
    cls.method<&re_translation_old>("reTranslationOld", {arg("self"), arg("text", none())});
    cls.method<&re_translation>("reTranslation", {arg("self"), arg("text", none())});
    cls.method<&set_stylesheet>("_set_stylesheet", {arg("self"), arg("component_styled", none())});
    cls.method<&mouse_press_event>("mousePressEvent", {arg("self"), arg("ev").annotated("QMouseEvent")}, "None");
    Typography.set(cls.create());
    m.set("Typography", Typography);
}

}  // namespace

KESTRO_MODULE(typography, body)
