#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::controls {

// The text of a one-line edit with its caret and selection, apart from any window: what every
// key and clipboard command does to them. The selection runs from the anchor to the caret.
class CEditText {
public:
    enum class Motion { Left, Right, WordLeft, WordRight, Home, End };

    // What an edit holds when nobody limits it.
    static constexpr size_t kMaxLimit = 0x7FFFFFFE;

    const std::string& Text() const { return m_text; }
    size_t Caret() const { return m_caret; }
    size_t Anchor() const { return m_anchor; }
    size_t SelStart() const { return m_caret < m_anchor ? m_caret : m_anchor; }
    size_t SelEnd() const { return m_caret < m_anchor ? m_anchor : m_caret; }
    bool HasSelection() const { return m_caret != m_anchor; }
    std::string Selected() const { return m_text.substr(SelStart(), SelEnd() - SelStart()); }
    size_t Limit() const { return m_limit; }

    // The whole text, caret at its start; the limit binds typing only, as programs expect.
    // Answers whether the text changed.
    [[nodiscard]] bool SetText(std::string_view text);
    // 0 lifts the limit. Text already longer stays.
    void SetLimit(size_t limit) { m_limit = limit ? limit : kMaxLimit; }
    // Both ends clamped to the text.
    void Select(size_t anchor, size_t caret);
    void SelectAll() { Select(0, m_text.size()); }
    // Replaces the selection with as much of `text` as the limit leaves room for; control
    // characters are left out and a line break ends the text. Answers whether the text changed.
    [[nodiscard]] bool Replace(std::string_view text);
    // Backspace (backward) or Delete: the selection, else one character. Answers whether the
    // text changed.
    [[nodiscard]] bool Erase(bool backward);
    // Typing one character: as Replace, and a run of characters typed one after another is
    // undone as one.
    [[nodiscard]] bool Type(char c);
    // Puts back the text and selection from before the last change (a run of typing counts as
    // one), and a second Undo the change again. Answers whether the text changed.
    [[nodiscard]] bool Undo();
    bool CanUndo() const { return m_canUndo; }
    // Moves the caret; without `extend` a selection collapses towards the motion first.
    void Move(Motion motion, bool extend);
    // The word around `at`: its start and end.
    void WordAt(size_t at, size_t& start, size_t& end) const;

private:
    struct Snapshot {
        std::string text;
        size_t caret = 0;
        size_t anchor = 0;
    };

    bool ReplaceKeepingUndo(std::string_view text, bool typing);
    size_t WordLeft(size_t from) const;
    size_t WordRight(size_t from) const;

    std::string m_text;
    size_t m_caret = 0;
    size_t m_anchor = 0;
    size_t m_limit = kMaxLimit;
    Snapshot m_undo;
    bool m_canUndo = false;
    bool m_typing = false; // the last change was typing that ended at the caret
};

} // namespace platform::controls
