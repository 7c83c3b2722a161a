KEY = "TavInput"


def entry(palette, typography, shape):
    def helperLabel(ownerState):
        return {
            "color": ownerState.get("color") or palette.text.secondary,
            "font-size": typography.caption.fontSize,
            "font-weight": typography.caption.fontWeight,
            "line-height": typography.caption.lineHeight,
            "margin-top": "3px",
            "slots": {"error": {"color": palette.error.main}},
        }

    return {"styles": {"helperLabel": helperLabel}}
