// Reads JSON text components with prismarine-chat, as a game client of
// 1.20.4 parses them, and reports every character with the colour (RRGGBB,
// or "default") and the styles (a string of l, o, n, m, k for bold, italic,
// underlined, strikethrough, obfuscated) that it shows. An output given as
// {codes: C, text: T} is the game's codes after the code character C,
// which prismarine-chat reads on its own (it knows no hex colours, so only
// the text and the styles it shows tell). Its reading nests a component in
// the one before for every code, deeper than its toMotd goes, so that tree
// is walked here, each component's styles passed on to its children. prismarine-chat applies a
// component's inheritance when it writes the message as the game's codes
// (toMotd), which are decoded here. Reads a JSON list of outputs on
// standard input and writes a JSON list of character lists.
const ChatMessage = require('prismarine-chat')('1.20.4');

const NAMED = {
    0: '000000', 1: '0000AA', 2: '00AA00', 3: '00AAAA', 4: 'AA0000', 5: 'AA00AA', 6: 'FFAA00',
    7: 'AAAAAA', 8: '555555', 9: '5555FF', a: '55FF55', b: '55FFFF', c: 'FF5555', d: 'FF55FF',
    e: 'FFFF55', f: 'FFFFFF',
};

// The game reads an array as its first element with the rest appended to
// it as children, which inherit its colour and styles; prismarine-chat
// takes every element as a sibling under an empty parent instead.
function component(value) {
    if (!Array.isArray(value))
        return value;
    const [first, ...rest] = value.map(component);
    if (rest.length === 0)
        return first;
    const parent = typeof first === 'object' ? { ...first } : { text: String(first) };
    parent.extra = [...(parent.extra || []), ...rest];
    return parent;
}

const STYLE_KEYS = [['bold', 'l'], ['italic', 'o'], ['underlined', 'n'], ['strikethrough', 'm'],
                    ['obfuscated', 'k']];

function codeCharacters(output) {
    const found = [];
    const walk = (message, inherited) => {
        const on = { ...inherited };
        for (const [key] of STYLE_KEYS) {
            if (message[key] !== undefined && message[key] !== null) on[key] = !!message[key];
        }
        const styles = STYLE_KEYS.filter(([key]) => on[key]).map(([, letter]) => letter).join('');
        for (const point of String(message.text ?? '')) found.push([point, 'unknown', styles]);
        for (const child of message.extra || []) walk(child, on);
    };
    walk(new ChatMessage(ChatMessage.MessageBuilder.fromString(output.text,
                                                               { colorSeparator: output.codes })),
         {});
    return found;
}

function characters(output) {
    if (typeof output === 'object')
        return codeCharacters(output);
    const message = new ChatMessage(component(JSON.parse(output)));
    const motd = message.toMotd();
    const found = [];
    let colour = 'default';
    let styles = '';
    for (let i = 0; i < motd.length;) {
        const point = String.fromCodePoint(motd.codePointAt(i));
        if (point !== '\u00a7') {
            found.push([point, colour, styles]);
            i += point.length;
            continue;
        }
        const hex = /^#([0-9a-fA-F]{6})/.exec(motd.slice(i + 1, i + 8));
        const code = motd[i + 1].toLowerCase();
        if (hex) {
            colour = hex[1].toUpperCase();
            styles = '';
            i += 8;
            continue;
        }
        if (code in NAMED) {
            colour = NAMED[code];
            styles = '';
        } else if ('lonmk'.includes(code)) {
            if (!styles.includes(code))
                styles = [...styles, code].sort((a, b) => 'lonmk'.indexOf(a) - 'lonmk'.indexOf(b)).join('');
        } else if (code === 'r') {
            colour = 'default';
            styles = '';
        }
        i += 2;
    }
    return found;
}

let input = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => { input += chunk; });
process.stdin.on('end', () => {
    process.stdout.write(JSON.stringify(JSON.parse(input).map((output) => {
        try {
            return characters(output);
        } catch (error) {
            return { error: String(error) };
        }
    })));
});
