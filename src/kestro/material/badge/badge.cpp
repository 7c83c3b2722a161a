// kestro.material.badge.badge: status badges, dots, count pills and icon
// badges, and the SVG recolouring they paint with.
#include "runtime/runtime.h"

using namespace kestro;

namespace {

// Holds the created Badge class. It is set at the end of body, and renderUi and paintEvent pass it
// to super_call to reach the class that follows Badge in the method order.
ClassRef Badge;

// Docstring attached to writeSvg when body registers it.
const char* const write_svg_doc =
    " write svg with specified attributes\n"
    "\n"
    "    Parameters\n"
    "    ----------\n"
    "    iconPath: str\n"
    "        svg icon path\n"
    "\n"
    "    indexes: List[int]\n"
    "        the path to be filled\n"
    "\n"
    "    **attributes:\n"
    "        the attributes of path\n"
    "\n"
    "    Returns\n"
    "    -------\n"
    "    svg: str\n"
    "        svg code\n"
    "    ";

// Looks up a member of the imported Qt namespace by name, such as a pen or brush style, a colour
// or an alignment flag.
object qt(PyObject* name) { return attr(global("Qt"_n), name); }

// Reads an SVG file, sets the given keyword attributes on some of its path elements and returns
// the edited markup as text. When indexes are given, only the paths at those positions change.
// When indexes is None or empty, every path changes. For example, writeSvg(p, fill='#fff')
// recolours all paths, and writeSvg(p, [0], fill='#fff') recolours only the first.
object write_svg(handle icon_path, handle indexes, handle attributes) {
    // The extension check ignores case: "Icon.SVG" passes, while "icon.png" returns "" without
    // opening any file.
    if (!truthy(call_method(call_method(icon_path, "lower"_n), "endswith"_n, ".svg"_n))) return to_object(""_n);
    object file = call(global("QFile"_n), icon_path);
    call_method(file, "open"_n, attr(attr(global("QFile"_n), "OpenModeFlag"_n), "ReadOnly"_n));
    object document = call(global("QDomDocument"_n));
    // The whole file is loaded into the document at once, so the file can be closed before any
    // element is edited.
    call_method(document, "setContent"_n, call_method(file, "readAll"_n));
    call_method(file, "close"_n);
    object paths = call_method(document, "elementsByTagName"_n, "path"_n);

    // Applies every keyword attribute, in the dict's order, to the path found at one position of
    // the node list.
    auto set_attributes = [&](handle position) {
        object element = call_method(call_method(paths, "at"_n, position), "toElement"_n);
        PyObject* key;
        PyObject* value;
        Py_ssize_t cursor = 0;
        while (PyDict_Next(attributes.ptr(), &cursor, &key, &value)) call_method(element, "setAttribute"_n, key, value);
    };
    if (truthy(indexes)) {
        // Indexes may be any iterable, and each of its items is passed to the node list's at
        // unchanged.
        object positions = steal(PyObject_GetIter(indexes.ptr()));
        while (PyObject* position = PyIter_Next(positions.ptr())) set_attributes(steal(position));
        // PyIter_Next returns null both at the end of the iteration and on error, so the error
        // state is checked after the loop to tell the two apart.
        if (PyErr_Occurred()) throw_error();
    } else {
        // Without indexes, the positions run from 0 to the node list's length minus one.
        const long long count = as_long(call_method(paths, "length"_n));
        for (long long i = 0; i < count; ++i) set_attributes(to_object(i));
    }
    // The returned text comes from the edited document, and nothing is written back, so the file
    // on disk keeps its original content.
    return call_method(document, "toString"_n);
}

// Calls Serializer's own __init__ directly on self with the keyword arguments only. The parent and
// positional arguments are dropped here, and the Qt base is initialised later, in renderUi.
void init(handle self, handle /*parent*/, handle /*args*/, handle kwargs) {
    call_keywords(attr(global("Serializer"_n), "__init__"_n), kwargs, self);
}

// Builds the widget. It initialises the base that follows Badge with the parent, renders a
// Component child in place, fixes its own size, styles itself, and hooks retranslation and theme
// changes. It has to run before any painting, because paintEvent reads _size, theme and the
// colours that _set_stylesheet stores. It returns self as the rendered widget.
object render_ui(handle self, handle ctx, handle parent) {
    // Calls the __init__ of the class after Badge in the method order with the parent only, so the
    // Qt object exists before any Qt method below is used.
    super_call(Badge, self, "__init__"_n, parent);
    // A child that is a Component is replaced by the widget its renderUi returns, parented to this
    // badge. Any other child is kept unchanged.
    if (is_instance(attr(self, "_children"_n), global("Component"_n)))
        set_attr(self, "_children"_n,
                 call_method(attr(self, "_children"_n), "renderUi"_n, kw("ctx"_n, ctx), kw("parent"_n, self)));
    // The object name is unique to each instance and is the selector the stylesheet uses, so it
    // must be set before _set_stylesheet runs.
    call_method(self, "setObjectName"_n, concat("Badge-"_n, identity(self)));
    set_attr(self, "_ctx"_n, ctx);
    // _size is set to 32 on every render, before the sizing below reads it.
    set_attr(self, "_size"_n, to_object(32));

    object size = attr(self, "_size"_n);
    object badge_content = attr(self, "_badgeContent"_n);
    // A child, or empty or one-character content with no text, gives a fixed square of _size.
    // Content of two or more characters, or any text, fixes only the height and leaves the width
    // to paint_plain's minimum width. For example, content "99" fixes the height at 32 and nothing
    // else.
    if (truthy(attr(self, "_children"_n))) {
        call_method(self, "setFixedSize"_n, call(global("QSize"_n), size, size));
    } else if (truthy(badge_content) && length(badge_content) > 1) {
        call_method(self, "setFixedHeight"_n, size);
    } else if (truthy(attr(self, "_text"_n))) {
        call_method(self, "setFixedHeight"_n, size);
    } else {
        call_method(self, "setFixedSize"_n, call(global("QSize"_n), size, size));
    }

    // Styling once here makes the colours exist before the first paint. The effect registered
    // below repeats it when the theme state changes.
    call_method(self, "_set_stylesheet"_n);
    // Hands retranslateUi to useEffect with i18n.langChanged as its dependency, then calls it once
    // directly so the text is set now.
    call(global("useEffect"_n), attr(self, "retranslateUi"_n), list_of(attr(global("i18n"_n), "langChanged"_n)));
    call_method(self, "retranslateUi"_n);
    // theme is stored first so that its state can serve as the effect's dependency.
    // _set_stylesheet fetches the theme again each time it runs.
    set_attr(self, "theme"_n, call(global("useTheme"_n)));
    call(global("useEffect"_n), attr(self, "_set_stylesheet"_n), list_of(attr(attr(self, "theme"_n), "state"_n)),
         kw("component"_n, self));
    call_method(attr(self, "destroyed"_n), "connect"_n, attr(self, "_on_destroyed"_n));
    return borrow(self.ptr());
}

// Shows _text as the button text: a callable is passed through translate first, and any other
// value is set as it is. A false _text leaves the button text untouched.
void retranslate_ui(handle self) {
    object text = attr(self, "_text"_n);
    if (!truthy(text)) return;
    if (is_instance(text, global("Callable"_n))) call_method(self, "setText"_n, call(global("translate"_n), text));
    else call_method(self, "setText"_n, text);
}

// Maps one of the four status variants to its icon path from the assets. Any other variant, "dot"
// included, raises KeyError from the dict lookup.
object variant_icon(handle /*self*/, handle variant) {
    object icons = attr(global("KESTRO_ASSETS"_n), "ICONS"_n);
    object paths = dict_of({{"online"_n, attr(icons, "ONLINE"_n)},
                            {"alway"_n, attr(icons, "ALWAY"_n)},
                            {"busy"_n, attr(icons, "BUSY"_n)},
                            {"offline"_n, attr(icons, "OFFLINE"_n)}});
    return item(paths, variant);
}

// Maps one of the four status variants to a fixed colour string. Only those four names are keys,
// so any other variant raises KeyError.
object variant_color(handle /*self*/, handle variant) {
    object colours = dict_of({{"online"_n, to_object("#05c46b")},
                              {"alway"_n, to_object("#00d8d6")},
                              {"busy"_n, to_object("#ff5e57")},
                              {"offline"_n, to_object("#d2dae2")}});
    return item(colours, variant);
}

// Turns _sx into stylesheet text. A dict becomes rules under this badge's #objectName selector
// through get_qss_style. A callable is called, and a dict or string result is handled the same
// way. A non-empty string is used verbatim. Anything else gives "".
object sx_qss(handle self) {
    object sx = attr(self, "_sx"_n);
    if (!truthy(sx)) return to_object(""_n);
    auto rules = [&](handle style) {
        // The selector is rebuilt on each call, so it follows the object name set in renderUi.
        object selector = concat("#"_n, call_method(self, "objectName"_n));
        return call(global("get_qss_style"_n), style, kw("class_name"_n, selector));
    };
    if (is_dict(sx)) return rules(sx);
    if (is_instance(sx, global("Callable"_n))) {
        object result = call(sx);
        if (is_dict(result)) return rules(result);
        // A string returned by the callable is used even when empty, since an empty string adds
        // nothing to the sheet.
        if (is_str(result)) return result;
        return to_object(""_n);
    }
    if (is_str(sx) && !equals(sx, ""_n)) return sx;
    return to_object(""_n);
}

// Takes the TavBadge entry from component_styled or, failing that, from the theme's components,
// and picks the colour set for _color. From it, it fills _text_color, _background_color and
// _status_variant_color for paintEvent. It then sets the hasIcon, hasText and variant dynamic
// properties, applies a sheet whose selectors match them followed by the _sx rules, and schedules
// a repaint.
void set_stylesheet(handle self, handle component_styled) {
    // The theme is fetched afresh on each run, so a theme change that triggers the effect is
    // picked up.
    set_attr(self, "theme"_n, call(global("useTheme"_n)));
    object components = truthy(component_styled) ? borrow(component_styled.ptr())
                                                  : attr(attr(self, "theme"_n), "components"_n);
    object styles = call_method(item(components, "TavBadge"_n), "get"_n, "styles"_n);
    object owner_state = dict_of({{"size"_n, attr(self, "_size"_n)}});
    // styles.root is called with the owner state {"size": _size}, and its result is indexed by
    // _color. Its props hold the hasIcon, hasText and per-variant sub-styles.
    object root = item(call(item(styles, "root"_n), owner_state), attr(self, "_color"_n));
    object icon_qss = call(global("get_qss_style"_n), item(item(root, "props"_n), "hasIcon"_n));
    object text_qss = call(global("get_qss_style"_n), item(item(root, "props"_n), "hasText"_n));
    set_attr(self, "_text_color"_n, call_method(root, "get"_n, "color"_n));
    set_attr(self, "_background_color"_n, call_method(root, "get"_n, "background-color"_n));

    // A status variant takes its colour from props["<variant>Variant"]; for example, "busy" reads
    // props["busyVariant"]["color"]. Any other variant leaves _status_variant_color as it was.
    object variant = attr(self, "_variant"_n);
    for (PyObject* status : {"alway"_n.get(), "online"_n.get(), "busy"_n.get(), "offline"_n.get()}) {
        if (!equals(variant, status)) continue;
        object props = item(item(root, "props"_n), concat(variant, "Variant"_n));
        set_attr(self, "_status_variant_color"_n, item(props, "color"_n));
        break;
    }

    // Each property is set only when its value is true, so a false value leaves whatever the
    // property held before.
    if (truthy(attr(self, "_icon"_n))) call_method(self, "setProperty"_n, "hasIcon"_n, "true"_n);
    if (truthy(attr(self, "_text"_n))) call_method(self, "setProperty"_n, "hasText"_n, "true"_n);
    // Any variant that is not a status name, "dot" included, is marked "invisible". The variant
    // blocks in the sheet are empty, so the property only matters to rules supplied through _sx.
    PyObject* shown = "invisible"_n;
    for (PyObject* status : {"online"_n.get(), "busy"_n.get(), "offline"_n.get(), "alway"_n.get()}) {
        if (!equals(variant, status)) continue;
        shown = status;
        break;
    }
    call_method(self, "setProperty"_n, "variant"_n, shown);

    object sx = sx_qss(self);
    object name = call_method(self, "objectName"_n);
    // The #objectName selector keeps each rule to this badge, and the hasIcon and hasText blocks
    // apply only once those properties are "true". The text colour from _text_color comes before
    // the theme's hasText rules, and the _sx rules come last.
    object stylesheet = concat(
        "\n            #"_n, name, "[hasIcon=true] {\n                "_n, icon_qss,
        "\n            }\n            #"_n, name, "[hasText=true] {\n                color: "_n,
        attr(self, "_text_color"_n), ";\n                "_n, text_qss,
        "\n            }\n            #"_n, name, "[variant=online] {\n            }\n            #"_n, name,
        "[variant=busy] {\n            }\n            #"_n, name, "[variant=offline] {\n            }\n            #"_n,
        name, "[variant=alway] {\n            }\n            #"_n, name,
        "[variant=invisible] {\n            }\n\n            "_n, sx, "\n\n        "_n);
    call_method(self, "setStyleSheet"_n, stylesheet);
    // Schedules a repaint so that paintEvent draws with the new colours.
    call_method(self, "update"_n);
}

// Positions and sizes go to Qt as integers, truncated toward zero; radii stay real.
object whole(double v) { return int_toward_zero(v); }

// Builds a QRect from real coordinates, truncating each one toward zero.
object rect(double x, double y, double w, double h) {
    return call(global("QRect"_n), whole(x), whole(y), whole(w), whole(h));
}

// Sets the painter to fill with a solid colour and no outline. Shapes drawn afterwards use that
// colour until it is called again.
void fill_with(handle painter, handle colour) {
    call_method(painter, "setPen"_n, qt("NoPen"_n));
    call_method(painter, "setBrush"_n, call(global("QBrush"_n), call(global("QColor"_n), colour)));
}

// Draws a rounded rectangle with equal x and y radii. The box is truncated to integers, but the
// radius is not.
void rounded(handle painter, double x, double y, double w, double h, double radius) {
    call_method(painter, "drawRoundedRect"_n, whole(x), whole(y), whole(w), whole(h), radius, radius);
}

// Renders SVG markup into the painter within the given box. The markup is first encoded as UTF-8
// bytes for QSvgRenderer.
void render_svg(handle painter, handle svg, handle box) {
    object renderer = call(global("QSvgRenderer"_n), call(global("QByteArray"_n), utf8_bytes(svg)));
    call_method(renderer, "render"_n, painter, box);
}

// True only for the four status names. A false variant returns early, before any comparison.
bool is_status_variant(handle variant) {
    if (!truthy(variant)) return false;
    for (PyObject* status : {"alway"_n.get(), "online"_n.get(), "busy"_n.get(), "offline"_n.get()})
        if (equals(variant, status)) return true;
    return false;
}

// 0 unless `text` is true and has two or more characters, else its length.
Py_ssize_t long_length(handle text) {
    if (!truthy(text)) return 0;
    const Py_ssize_t n = length(text);
    // For example, "9" gives 0 and "99" gives 2, so a single character adds no width below.
    return n >= 2 ? n : 0;
}

// Paints a badge that has no children. It widens itself for long content or text, draws the icon
// recoloured with the theme's secondary text colour, and then draws either a small dot or a count
// pill with the content in white.
void paint_plain(handle self, handle painter, double s) {
    const long long size = static_cast<long long>(s);
    object badge_content = attr(self, "_badgeContent"_n);
    // Each content character adds 5; for example, "999" gives badge_w = 15, and one-character
    // content gives 0.
    const long long badge_w = 5 * static_cast<long long>(long_length(badge_content));
    // With s = 32 and content "999", the minimum width is 47.
    call_method(self, "setMinimumWidth"_n, to_object(size + badge_w));

    // A translatable text is measured as the button shows it.
    object text = attr(self, "_text"_n);
    if (truthy(text) && !is_str(text)) text = call_method(self, "text"_n);
    // Each text character adds 6; for example, "Inbox" gives 30, which sets the minimum width to
    // 62 at s = 32 and replaces the content's width. The same offset moves the dot to the right.
    const long long badge_pos_x_text_mode = 6 * static_cast<long long>(long_length(text));
    if (badge_pos_x_text_mode != 0) call_method(self, "setMinimumWidth"_n, to_object(size + badge_pos_x_text_mode));

    object icon = attr(self, "_icon"_n);
    if (truthy(icon)) {
        object fill = attr(attr(attr(attr(self, "theme"_n), "palette"_n), "text"_n), "secondary"_n);
        object svg = call(global("writeSvg"_n), icon, kw("fill"_n, fill));
        // The icon box is the widget rect inset by 5 on each side, with its right edge pulled in a
        // further badge_w, the pill's extra width.
        object box = call_method(call_method(self, "rect"_n), "adjusted"_n, 5, 5, to_object(-badge_w - 5), -5);
        render_svg(painter, svg, box);
    }
    // The dot is a quarter-size circle at the top right. At s = 32 it fills an 8×8 box at x = 24
    // with radius 4, moved right by the text offset.
    if (equals(attr(self, "_variant"_n), "dot"_n)) {
        fill_with(painter, attr(self, "_background_color"_n));
        rounded(painter, s * 3 / 4 + static_cast<double>(badge_pos_x_text_mode), 0, s / 4, s / 4, s / 8);
    } else if (truthy(badge_content)) {
        fill_with(painter, attr(self, "_background_color"_n));
        rounded(painter, s / 2, 0, s / 2 + static_cast<double>(badge_w), s / 2, s / 4);
        object font = call(global("QFont"_n), call_method(self, "font"_n));
        call_method(font, "setPointSize"_n, 10);
        call_method(painter, "setFont"_n, font);
        // Text is drawn with the pen, and fill_with left the pen off, so the pen is switched to a
        // 1-pixel white one here.
        call_method(painter, "setBrush"_n, qt("NoBrush"_n));
        call_method(painter, "setPen"_n, call(global("QPen"_n), qt("white"_n), 1));
        // The text box starts at five eighths of the size (20 at s = 32) and matches the pill's
        // width. Only vertical centring is requested, so the text starts at the box's left edge.
        call_method(painter, "drawText"_n, rect(s * 3 / 4 - s / 8, 0, s / 2 + static_cast<double>(badge_w), s / 2),
                    qt("AlignVCenter"_n), attr(self, "_badgeContent"_n));
    }
}

// Paints beneath the button's own painting. It draws a status disc with a recoloured status icon,
// then either the child backdrop with a corner dot or the plain content, and finally runs
// QPushButton's paintEvent on top.
void paint_event(handle self, handle event) {
    // When painting comes before renderUi has styled the badge, the colours are computed first so
    // that the reads below succeed.
    if (!has_attr(self, "theme"_n) || !has_attr(self, "_background_color"_n)) call_method(self, "_set_stylesheet"_n);
    object painter = call(global("QPainter"_n), self);
    call_method(painter, "setRenderHint"_n, attr(global("QPainter"_n), "Antialiasing"_n));
    // _size is read as a real number, so halves and quarters stay exact until rect or rounded
    // truncates them.
    const double s = as_double(attr(self, "_size"_n));

    object variant = attr(self, "_variant"_n);
    // A status variant gets a full-size gray disc with the status icon in the lower-right two
    // fifths. At s = 32, the icon box is 20.48, 20.48, 12.8, 12.8, which truncates to QRect(20,
    // 20, 12, 12).
    if (is_status_variant(variant)) {
        fill_with(painter, qt("gray"_n));
        rounded(painter, 0, 0, s, s, s / 2);
        object svg = call(global("writeSvg"_n), call_method(self, "_get_variant_icon"_n, variant),
                          kw("fill"_n, attr(self, "_status_variant_color"_n)));
        render_svg(painter, svg, rect(s * 3.2 / 5, s * 3.2 / 5, s * 2 / 5, s * 2 / 5));
    }
    // With children, a darkYellow backdrop is drawn: a full circle when _overlap is "circular",
    // otherwise a square inset by an eighth, such as QRect(4, 4, 24, 24) at s = 32. The corner dot
    // in the background colour follows.
    if (truthy(attr(self, "_children"_n))) {
        fill_with(painter, qt("darkYellow"_n));
        if (equals(attr(self, "_overlap"_n), "circular"_n)) {
            rounded(painter, 0, 0, s, s, s / 2);
        } else {
            call_method(painter, "drawRect"_n, rect(s / 8, s / 8, s - s / 4, s - s / 4));
        }
        fill_with(painter, attr(self, "_background_color"_n));
        rounded(painter, s * 3 / 4, 0, s / 4, s / 4, s / 8);
    } else {
        paint_plain(self, painter, s);
    }
    // One painter at a time on a widget: ours ends before the button paints over it.
    call_method(painter, "end"_n);
    // The button's own painting runs last, so its output sits on top of everything drawn above.
    super_call(Badge, self, "paintEvent"_n, event);
}

// Imports every name the functions read as globals, registers writeSvg, and then builds Badge.
// Badge must be stored before any instance renders or paints, because both do their super calls
// through it.
void body(Module& m) {
    m.from_import("typing", {"Callable", "Optional"});
    m.from_import("kestro.hooks", {"useEffect"});
    m.from_import("PySide6.QtXml", {"QDomDocument"});
    m.from_import("PySide6.QtWidgets", {"QPushButton", "QWidget"});
    m.from_import("PySide6.QtGui", {"Qt", "QPixmap", "QPainter", "QPen", "QBrush", "QColor", "QFont"});
    m.from_import("PySide6.QtCore", {"Qt", "QRect", "QSize", "QByteArray", "QFile"});
    m.from_import("PySide6.QtSvg", {"QSvgRenderer"});
    m.from_import("kestro.material.system.color_manipulator", {"alpha"});
    m.from_import("kestro.material.styles", {"get_qss_style"});
    m.from_import("kestro.material.component", {"Component", "RenderContext"});
    m.from_import("..tool_button.tool_button", {"ToolButton"});
    m.from_import("kestro.material.widget_base", {"PyWidgetBase"});
    m.from_import("kestro.kestro_assets", {"KESTRO_ASSETS"});
    m.from_import("kestro.material.styles", {"useTheme"});
    m.from_import("kestro.i18n.use_translation", {"translate", "i18n"});
    m.from_import("kestro.material.utils.validate_params", {"_validate_param"});
    m.from_import("._serializer", {"Serializer"});

    // iconPath is typed as a string, indexes defaults to None, and every other keyword lands in
    // attributes.
    m.function<&write_svg>("writeSvg",
                           {arg("iconPath").typed(ParamType::Str).annotated("str"), arg("indexes", none()),
                            star_kwargs("attributes")},
                           nullptr, write_svg_doc);

    // With QPushButton listed first, it comes right after Badge in the method order, so the super
    // calls in renderUi and paintEvent reach it first.
    ClassBuilder cls(m, "Badge", {m.get("QPushButton"), m.get("Component"), m.get("PyWidgetBase"), m.get("Serializer")});
    cls.method<&init>("__init__", {arg("self"), arg("parent", none()), star_args("args"), star_kwargs("kwargs")});
    cls.method<&render_ui>("renderUi",
                           {arg("self"), arg("ctx").annotated("RenderContext"),
                            arg("parent", none()).annotated("Optional[QWidget]")},
                           "QWidget");
    cls.method<&retranslate_ui>("retranslateUi", {arg("self")});
    cls.method<&variant_icon>("_get_variant_icon", {arg("self"), arg("variant")});
    cls.method<&variant_color>("_get_variant_color", {arg("self"), arg("variant")});
    cls.method<&set_stylesheet>("_set_stylesheet", {arg("self"), arg("component_styled", none())});
    cls.method<&paint_event>("paintEvent", {arg("self"), arg("event")});
    Badge.set(cls.create());
    m.set("Badge", Badge);
}

}  // namespace

KESTRO_MODULE(badge, body)
