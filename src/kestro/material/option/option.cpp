// kestro.material.option.option: one selectable entry of a list.
#include <string>

#include "runtime/runtime.h"

using namespace kestro;

namespace {

ClassRef Option;

// As in the helper-text component, only the serializer part is set up here; QFrame's own
// initializer waits for renderUi and its parent.
void init(handle self, handle /*parent*/, handle /*args*/, handle kwargs) {
    call_keywords(attr(global("Serializer"_n), "__init__"_n), kwargs, self);
}

// When _children is set, the option only lays out the given widgets in a zero-margin horizontal
// row and returns early. It then gets no button, no clicked attribute and no theme effect.
// Otherwise it builds one push button showing the label.
object render_ui(handle self, handle /*ctx*/, handle parent) {
    super_call(Option, self, "__init__"_n, parent);
    call_method(self, "setObjectName"_n, concat("Option-"_n, identity(self)));
    call(attr(global("PyWidgetBase"_n), "_installTooltipFilter"_n), self);
    call_method(self, "setLayout"_n, call(global("QHBoxLayout"_n)));
    call_method(call_method(self, "layout"_n), "setContentsMargins"_n, 0, 0, 0, 0);

    object children = attr(self, "_children"_n);
    if (!is_none(children)) {
        // _children may be a list, whose items are added in order, or a single widget added as it
        // is.
        if (is_list(children)) {
            for_each(children, [&](handle child) { call_method(call_method(self, "layout"_n), "addWidget"_n, child); });
        } else {
            call_method(call_method(self, "layout"_n), "addWidget"_n, children);
        }
        // Children bring their own look: there is no push button to style.
        return borrow(self.ptr());
    }
    object label = attr(self, "_label"_n);
    // A falsy label, such as None or an empty string, gives a button with empty text.
    set_attr(self, "button"_n, call(global("QPushButton"_n), kw("text"_n, truthy(label) ? label : to_object(""_n))));
    call_method(call_method(self, "layout"_n), "addWidget"_n, attr(self, "button"_n));
    // The option exposes the button's clicked signal as its own, so callers can connect to the
    // option directly.
    set_attr(self, "clicked"_n, attr(attr(self, "button"_n), "clicked"_n));

    object theme = call(global("useTheme"_n));
    object dependencies = list_of(attr(theme, "state"_n));
    // The stylesheet is applied now and again whenever the theme's state changes.
    call(global("useEffect"_n), attr(self, "_set_stylesheet"_n), dependencies, kw("component"_n, self));
    call_method(self, "_set_stylesheet"_n);
    return borrow(self.ptr());
}

object radius(handle theme) { return attr(attr(theme, "shape"_n), "borderRadius"_n); }
object foreground(handle theme) { return attr(attr(attr(theme, "palette"_n), "text"_n), "secondary"_n); }
object selection(handle theme) { return attr(attr(attr(theme, "palette"_n), "action"_n), "selected"_n); }
object button_font(handle theme, PyObject* name) { return attr(attr(attr(theme, "typography"_n), "button"_n), name); }

// The fixed pieces of the style texts between their theme values, made once per indentation:
// the normal style at 12 blanks, the selected and unselected ones 4 deeper.
struct StylePieces {
    // Each field is the literal text between two theme values in the stylesheet, in the order they
    // appear; concat joins them with the values.
    object head, transparent, selected_before, selected_after, font_weight, line_height, font_size, hover,
        hover_background, hover_colour, tail;

    // The indent is set by depth. At depth 12, head is a newline, 12 blanks, "QPushButton {", then
    // a newline, 16 blanks and "padding: 10px;", and so on. Every rule line inside the braces is
    // indented 4 more than the selector.
    explicit StylePieces(int depth) {
        const std::string r = "\n" + std::string(depth, ' ');
        const std::string d = r + "    ";
        auto text = [](const std::string& s) { return to_object(std::string_view(s)); };
        head = text(r + "QPushButton {" + d + "padding: 10px;" + d + "border-radius: ");
        transparent = text("px;" + d + "background-color: transparent;" + d + "color: ");
        selected_before = text("px;" + d + "background-color: ");
        selected_after = text(";" + d + "color: ");
        font_weight = text(";" + d + "text-align: left;" + d + "font-weight: ");
        line_height = text(";" + d + "line-height: ");
        font_size = text(";" + d + "font-size: ");
        hover = text(";" + r + "}" + r + "QPushButton:hover {" + d + "padding: 10px;" + d + "border-radius: ");
        hover_background = text("px;" + d + "background-color: ");
        hover_colour = text(";" + d + "color: ");
        // The text ends with the closing brace and a newline followed by depth minus 4 blanks,
        // which is 8 at depth 12.
        tail = text(";" + r + "}" + "\n" + std::string(depth - 4, ' '));
    }
};

// Only 12 selects the normal set; every other depth, not just 16, gets the nested set.
const StylePieces& pieces(int depth) {
    // Kept for the life of the process, like interned names.
    static const StylePieces* normal = new StylePieces(12);
    static const StylePieces* nested = new StylePieces(16);
    return depth == 12 ? *normal : *nested;
}

// Each theme value is read where it stands in the text, in text order.
object style_text(handle theme, int depth, bool selected) {
    // Only the selected style reads the selection colour as its background; the unselected one is
    // transparent. The hover rule always uses the selection colour. Radius and foreground are read
    // twice, once for each rule.
    const StylePieces& p = pieces(depth);
    object r = radius(theme);
    object background = selected ? selection(theme) : object();
    object fg = foreground(theme);
    object fw = button_font(theme, "fontWeight"_n);
    object lh = button_font(theme, "lineHeight"_n);
    object fs = button_font(theme, "fontSize"_n);
    object r2 = radius(theme);
    object sel = selection(theme);
    object fg2 = foreground(theme);
    if (selected)
        return concat(p.head, r, p.selected_before, background, p.selected_after, fg, p.font_weight, fw, p.line_height,
                      lh, p.font_size, fs, p.hover, r2, p.hover_background, sel, p.hover_colour, fg2, p.tail);
    return concat(p.head, r, p.transparent, fg, p.font_weight, fw, p.line_height, lh, p.font_size, fs, p.hover, r2,
                  p.hover_background, sel, p.hover_colour, fg2, p.tail);
}

// True only when no children were given, which is the case in which renderUi built a button.
bool has_button(handle self) { return is_none(attr(self, "_children"_n)); }

// This is the style for the initial render and for theme changes: normal indent, not selected. The
// theme is looked up even when there is no button to style.
void set_stylesheet(handle self) {
    object theme = call(global("useTheme"_n));
    if (!has_button(self)) return;
    object apply = attr(attr(self, "button"_n), "setStyleSheet"_n);
    call(apply, style_text(theme, 12, false));
}

// The selected state is recorded before the button is restyled through _set_selected.
void set_selected(handle self, handle state) {
    set_attr(self, "_selected"_n, state);
    call_method(self, "_set_selected"_n, state);
}

// This uses the nested indent, so its text differs from _set_stylesheet's in whitespace, and also
// in background when selected. Any truthy value counts as selected.
void set_selected_style(handle self, handle selected) {
    object theme = call(global("useTheme"_n));
    const bool on = truthy(selected);
    if (!has_button(self)) return;
    object apply = attr(attr(self, "button"_n), "setStyleSheet"_n);
    call(apply, style_text(theme, 16, on));
}

// The push button has no menu of its own: the option shows or hides itself instead.
void set_menu_item_visible(handle self, handle state) {
    // When the button has its own set_menu_item_visible, the call is handed to it. Otherwise, or
    // when the option has no button, the whole option is shown or hidden by the truthiness of
    // state.
    if (has_attr(self, "button"_n)) {
        object button = attr(self, "button"_n);
        if (has_attr(button, "set_menu_item_visible"_n)) {
            call_method(button, "set_menu_item_visible"_n, state);
            return;
        }
    }
    call_method(self, "setVisible"_n, truthy(state));
}

void body(Module& m) {
    m.from_import("typing", {"Optional"});
    m.from_import("PySide6.QtWidgets", {"QHBoxLayout", "QFrame", "QPushButton", "QWidget"});
    m.from_import("kestro.material.widget_base", {"PyWidgetBase"});
    m.from_import("kestro.hooks", {"useEffect"});
    m.from_import("kestro.material.styles", {"useTheme"});
    m.from_import("kestro.material.component", {"Component", "RenderContext"});
    m.from_import("._serializer", {"Serializer"});

    // The bases are listed in this order: QFrame first, so the super call in renderUi reaches
    // QFrame's initializer.
    ClassBuilder cls(m, "Option",
                     {m.get("QFrame"), m.get("Component"), m.get("PyWidgetBase"), m.get("Serializer")});
    cls.method<&init>("__init__", {arg("self"), arg("parent", none()), star_args("args"), star_kwargs("kwargs")});
    cls.method<&render_ui>("renderUi",
                           {arg("self"), arg("ctx").annotated("RenderContext"),
                            arg("parent", none()).annotated("Optional[QWidget]")},
                           "QWidget");
    cls.method<&set_stylesheet>("_set_stylesheet", {arg("self")});
    cls.method<&set_selected>("set_selected", {arg("self"), arg("state")});
    cls.method<&set_selected_style>("_set_selected", {arg("self"), arg("selected")});
    cls.method<&set_menu_item_visible>("set_menu_item_visible", {arg("self"), arg("state")});
    Option.set(cls.create());
    m.set("Option", Option);
}

}  // namespace

KESTRO_MODULE(option, body)
