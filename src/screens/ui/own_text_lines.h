#pragma once

// The line handling that the own-text dialog and the own attachment share: a memo's lines as system texts,
// the guard that puts the last accepted lines back when a change exceeds the line limit, and the storing of
// a line (tabs dropped, cut to the 70 characters that the return holds, the user told which lines were cut).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace halvorin {

std::vector<std::string> MemoRegels(const QPlainTextEdit& memo);
void ZetMemoRegels(QPlainTextEdit& memo, const std::vector<std::string>& regels);

// The characters a stored line holds.
constexpr std::size_t kMaxRegelLengte = 70;

// Remembers a memo's lines while it holds at most `limiet` of them, each of at most kMaxRegelLengte characters;
// a change beyond the line limit puts the remembered lines back (not counted as a change) and warns "U kunt niet
// meer dan <limiet> regels gebruiken"; a change that makes a line longer puts them back with a beep and a note at
// the memo. The caret stays where the refused change began.
class TRegelBewaker {
public:
    explicit TRegelBewaker(QPlainTextEdit& memo) : memo_(memo) {}
    // Fills the memo without the change counting.
    void Vul(const std::vector<std::string>& regels);
    // The memo's change notification.
    void Gewijzigd(int limiet);

private:
    void ZetTerug();

    QPlainTextEdit& memo_;
    std::vector<std::string> bewaard_;
    int bewaardeLengte_ = 0;
    bool bezig_ = false;
};

// Stores the memo's lines 1 to `aantal` through `regel` (empty beyond the memo's last line), tabs removed and
// cut to 70 characters; the return's modified flag, when not yet set, takes the memo's modified mark. The
// user is told which lines were cut (one warning a line).
void BewaarMemo(const QPlainTextEdit& memo, int aantal, const std::function<std::string&(int)>& regel);

} // namespace halvorin
