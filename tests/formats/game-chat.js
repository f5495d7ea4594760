// Reads JSON text components with prismarine-chat, as a game client of
// 1.20.4 parses them, and reports every character with the colour (RRGGBB,
// or "default") and the styles (a string of l, o, n, m for bold, italic,
// underlined, strikethrough) that it shows. prismarine-chat applies a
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

function characters(output) {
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
        } else if ('lonm'.includes(code)) {
            if (!styles.includes(code))
                styles = [...styles, code].sort((a, b) => 'lonm'.indexOf(a) - 'lonm'.indexOf(b)).join('');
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
