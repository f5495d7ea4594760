# SPDX-License-Identifier: MIT
"""The game's JSON text components read as the chat reads them, for the
checks that compare a text's colours with the tool's JSON output."""

STYLE_NAMES = ("bold", "italic", "underlined", "strikethrough")


def components_of(components):
    """Each character's colour and styles in JSON text components."""
    out = []

    def walk(node, inherited):
        if isinstance(node, str):
            for ch in node:
                out.append((ch, inherited[0], inherited[1]))
            return
        if isinstance(node, list):
            # The first element is the parent of the others.
            head = node[0] if isinstance(node[0], dict) else {"text": node[0]}
            walk(dict(head, extra=list(head.get("extra", [])) + node[1:]), inherited)
            return
        colour = node.get("color", inherited[0])
        styles = tuple(node.get(name, inherited[1][k]) for k, name in enumerate(STYLE_NAMES))
        walk(node.get("text", ""), (colour, styles))
        for item in node.get("extra", []):
            walk(item, (colour, styles))

    walk(components, ("#ffffff", (False,) * 4))
    return [(ch, c.lower() if c.startswith("#") else c, s) for ch, c, s in out]
