// Feeds terminal output to @xterm/headless, as a terminal shows it (line
// feeds start a new line, as the terminal driver's output processing makes
// them), and reports every written cell: its characters and its foreground
// colour as RRGGBB, "P" and the index of a palette colour, or "default", and its styles (B bold, I italic,
// U underline, S strikethrough; D dim, K blink, V inverse, H invisible,
// O overline, G a background colour, ? any other attribute). Reads a JSON
// list of outputs on standard input and writes a JSON list of cell lists.
const { Terminal } = require('@xterm/headless');

const hex = (n) => n.toString(16).padStart(6, '0').toUpperCase();

function cells(output) {
    return new Promise((resolve) => {
        const terminal = new Terminal({ cols: 500, rows: 60, scrollback: 1000, convertEol: true,
                                        allowProposedApi: true });
        terminal.write(output, () => {
            const buffer = terminal.buffer.active;
            const found = [];
            for (let y = 0; y < buffer.length; ++y) {
                const line = buffer.getLine(y);
                for (let x = 0; x < terminal.cols; ++x) {
                    const cell = line.getCell(x);
                    if (!cell || cell.getWidth() === 0 || cell.getChars() === '') continue;
                    const colour = cell.isFgDefault() ? 'default'
                                 : cell.isFgRGB() ? hex(cell.getFgColor())
                                 : 'P' + cell.getFgColor();
                    let styles = (cell.isBold() ? 'B' : '') + (cell.isItalic() ? 'I' : '') +
                                 (cell.isUnderline() ? 'U' : '') +
                                 (cell.isStrikethrough() ? 'S' : '') + (cell.isDim() ? 'D' : '') +
                                 (cell.isBlink() ? 'K' : '') + (cell.isInverse() ? 'V' : '') +
                                 (cell.isInvisible() ? 'H' : '') + (cell.isOverline() ? 'O' : '') +
                                 (cell.isBgDefault() ? '' : 'G');
                    // Whatever else a cell may carry (an underline colour...).
                    if (colour === 'default' && styles === '' && !cell.isAttributeDefault())
                        styles = '?';
                    found.push([cell.getChars(), colour, styles]);
                }
            }
            terminal.dispose();
            resolve(found);
        });
    });
}

let input = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => (input += chunk));
process.stdin.on('end', async () => {
    const outputs = JSON.parse(input);
    const result = [];
    for (const output of outputs) result.push(await cells(output));
    process.stdout.write(JSON.stringify(result));
});
