KEY = "TavButton"

SIZES = {
    "small": {"padding": "4px 10px", "min-height": "30px", "font-size": "13px"},
    "medium": {"padding": "6px 16px", "min-height": "36px", "font-size": "14px"},
    "large": {"padding": "8px 22px", "min-height": "42px", "font-size": "15px"},
}


def _variants(main, dark, contrast, shape, palette):
    radius = f"{shape.borderRadius}px"
    return {
        "containedVariant": {
            "background-color": main, "color": contrast, "border": "none", "border-radius": radius,
            "slots": {"hover": {"background-color": dark}, "checked": {"border": f"2px solid {dark}"}},
        },
        "outlinedVariant": {
            "background-color": "transparent", "color": main, "border": f"1px solid {main}",
            "border-radius": radius,
            "slots": {"hover": {"background-color": palette.action.hover}, "checked": {"border-color": dark}},
        },
        "textVariant": {
            "background-color": "transparent", "color": main, "border": "none", "border-radius": radius,
            "slots": {"hover": {"background-color": palette.action.hover},
                      "checked": {"background-color": palette.action.selected}},
        },
        "softVariant": {
            "background-color": palette.action.selected, "color": main, "border": "none", "border-radius": radius,
            "slots": {"hover": {"background-color": palette.action.hover}, "checked": {"color": dark}},
        },
    }


def entry(palette, typography, shape):
    colours = {"default": (palette.grey._300, palette.grey._400, palette.text.primary)}
    for name in ("primary", "secondary", "info", "success", "warning", "error"):
        colour = getattr(palette, name)
        colours[name] = (colour.main, colour.dark, colour.contrastText)
    colour_style = {name: {"props": _variants(main, dark, contrast, shape, palette)}
                    for name, (main, dark, contrast) in colours.items()}
    button = typography.button

    def root(ownerState):
        size = dict(SIZES.get(ownerState.get("size"), SIZES["medium"]))
        size["textVariant"] = {"font-weight": button.fontWeight, "line-height": button.lineHeight}
        return {"size": size, "colorStyle": colour_style}

    return {"styles": {"root": root}}
