KEY = "TavTypography"


def entry(palette, typography, shape):
    colours = {
        "primary": palette.primary.main,
        "secondary": palette.secondary.main,
        "info": palette.info.main,
        "success": palette.success.main,
        "warning": palette.warning.main,
        "error": palette.error.main,
        "textPrimary": palette.text.primary,
        "textSecondary": palette.text.secondary,
        "textDisabled": palette.text.disabled,
    }
    return {"styles": {"root": {name: {"color": colour} for name, colour in colours.items()}}}
