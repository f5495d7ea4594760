// Where a cursor may stop in a plain text, without a widget: paragraph
// ends, graphemes, code points and words. Graphemes and words are Qt's: a
// small QTextLayout over the stretch around the position answers, so a box
// built on these moves and deletes as Qt's own boxes do. Every search is
// bounded, so that a key costs the same in a paragraph of 16 MB.
#pragma once

#include <QString>
#include <QStringView>

#include <limits>

class QTextLayout;

namespace textboundaries {

constexpr qsizetype kNoLimit = std::numeric_limits<qsizetype>::max();
// A grapheme longer than this (a letter under a million combining marks)
// is cut, as the lines on screen cut it.
constexpr qsizetype kMaxGrapheme = 1024;
// Word moves look this far at most: a run with no word end (16 MB of one
// letter) is crossed a stretch at a time, not scanned whole on one key. A
// real word (a long address, a data blob) is far shorter and is crossed
// whole, as Qt's own boxes cross it.
constexpr qsizetype kWordReach = qsizetype(1) << 17;

bool isParagraphBreak(QChar c);
// Where the paragraph break at position ends (CR LF is one break).
qsizetype afterBreak(QStringView text, qsizetype position);
// The start and the end (before its break) of the paragraph holding
// position, looked for at most reach code units away.
qsizetype paragraphStart(QStringView text, qsizetype position, qsizetype reach = kNoLimit);
qsizetype paragraphEnd(QStringView text, qsizetype position, qsizetype reach = kNoLimit);

qsizetype nextGrapheme(QStringView text, qsizetype position);
qsizetype previousGrapheme(QStringView text, qsizetype position);
// One code point back, a CR LF counting as one: what Backspace takes.
qsizetype previousCodePoint(QStringView text, qsizetype position);
qsizetype nextWord(QStringView text, qsizetype position);
qsizetype previousWord(QStringView text, qsizetype position);
// One step for the Left or Right key from position in a paragraph of the
// given direction: a grapheme on in reading order, or back, as Qt's own
// boxes move (Right goes back inside English in a right-to-left paragraph).
qsizetype logicalMove(QStringView text, bool rightToLeft, qsizetype position, bool right);

} // namespace textboundaries
