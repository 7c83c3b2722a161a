KEY = "TavBadge"

_COLOURS = ("primary", "secondary", "info", "success", "warning", "error")


def entry(palette, typography, shape):
    backgrounds = {"default": palette.grey._500}
    backgrounds.update({name: getattr(palette, name).main for name in _COLOURS})

    def root(ownerState):
        size = ownerState["size"]
        props = {
            "hasIcon": {"background-color": "transparent", "border": "none", "padding": "0px"},
            "hasText": {
                "background-color": "transparent",
                "border": "none",
                "text-align": "left",
                "padding-left": "4px",
                "padding-right": f"{size // 2}px",
                "font-size": typography.caption.fontSize,
                "font-weight": typography.caption.fontWeight,
            },
            "onlineVariant": {"color": palette.success.main},
            "busyVariant": {"color": palette.error.main},
            "offlineVariant": {"color": palette.grey._300},
            "alwayVariant": {"color": palette.warning.main},
        }
        return {
            name: {"color": palette.text.primary, "background-color": background, "props": props}
            for name, background in backgrounds.items()
        }

    return {"styles": {"root": root}}
