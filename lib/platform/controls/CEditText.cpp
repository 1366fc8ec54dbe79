/*
 * Applies editing commands to a one-line string held with two positions, a caret and an anchor.
 * Replace, Type and Erase all end in ReplaceKeepingUndo, which filters the new text, saves a
 * snapshot and puts the result in place of the selected range. Undo exchanges that snapshot with
 * the current state, so there is a single level that works in both directions. Both positions stay
 * between 0 and the text's length, which the indexing relies on.
 */
#include "platform/controls/CEditText.h"

#include <algorithm>

namespace platform::controls {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsControl(char c)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
    // control characters.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

} // namespace

bool CEditText::SetText(std::string_view text)
{
    const bool changed = text != m_text;
    m_text.assign(text);
    m_caret = m_anchor = 0;
    // Drops the snapshot, so Undo cannot bring back text from before this call.
    m_canUndo = m_typing = false;
    return changed;
}

void CEditText::Select(size_t anchor, size_t caret)
{
    m_typing = false; // typing somewhere else starts a run of its own
    m_anchor = std::min(anchor, m_text.size());
    m_caret = std::min(caret, m_text.size());
}

bool CEditText::Replace(std::string_view text)
{
    return ReplaceKeepingUndo(text, false);
}

bool CEditText::Type(char c)
{
    return ReplaceKeepingUndo(std::string_view(&c, 1), true);
}

bool CEditText::ReplaceKeepingUndo(std::string_view text, bool typing)
{
    const size_t start = SelStart();
    // With a limit of 10 and 3 of 8 characters selected, kept is 5 and room is 5. Text already
    // over the limit gives 0 instead of wrapping around.
    const size_t kept = m_text.size() - (SelEnd() - start);
    const size_t room = m_limit > kept ? m_limit - kept : 0;
    std::string insert;
    for (char c : text) {
        if (c == '\r' || c == '\n' || insert.size() >= room)
            break;
        if (!IsControl(c))
            insert += c;
    }
    // An empty insert still goes on when there is a selection, which it then deletes; Erase
    // depends on this.
    if (insert.empty() && !HasSelection())
        return false;
    // Within a run of typing the snapshot taken at its first character stays.
    if (!(typing && m_typing && !HasSelection()))
        m_undo = { m_text, m_caret, m_anchor };
    m_canUndo = true;
    m_typing = typing;
    m_text.replace(start, SelEnd() - start, insert);
    m_caret = m_anchor = start + insert.size();
    return true;
}

bool CEditText::Undo()
{
    if (!m_canUndo)
        return false;
    Snapshot now { m_text, m_caret, m_anchor };
    const bool changed = now.text != m_undo.text;
    m_text.swap(m_undo.text);
    m_caret = m_undo.caret;
    m_anchor = m_undo.anchor;
    m_undo = std::move(now);
    m_typing = false;
    return changed;
}

bool CEditText::Erase(bool backward)
{
    if (!HasSelection()) {
        if (backward ? m_caret == 0 : m_caret == m_text.size())
            return false;
        // Selects the neighbouring character for Replace to remove.
        m_anchor = backward ? m_caret - 1 : m_caret + 1;
    }
    return Replace({});
}

void CEditText::Move(Motion motion, bool extend)
{
    m_typing = false;
    if (!extend && HasSelection() && (motion == Motion::Left || motion == Motion::Right)) {
        m_caret = m_anchor = motion == Motion::Left ? SelStart() : SelEnd();
        return;
    }
    size_t to = m_caret;
    switch (motion) {
    case Motion::Left:
        to = m_caret ? m_caret - 1 : 0;
        break;
    case Motion::Right:
        to = std::min(m_caret + 1, m_text.size());
        break;
    case Motion::WordLeft:
        to = WordLeft(m_caret);
        break;
    case Motion::WordRight:
        to = WordRight(m_caret);
        break;
    case Motion::Home:
        to = 0;
        break;
    case Motion::End:
        to = m_text.size();
        break;
    }
    m_caret = to;
    if (!extend)
        m_anchor = to;
}

size_t CEditText::WordLeft(size_t from) const
{
    while (from > 0 && IsBlank(m_text[from - 1]))
        --from;
    while (from > 0 && !IsBlank(m_text[from - 1]))
        --from;
    return from;
}

// Skips the rest of the word, then the blanks after it: in "ab  cd" from 0 to 4.
size_t CEditText::WordRight(size_t from) const
{
    while (from < m_text.size() && !IsBlank(m_text[from]))
        ++from;
    while (from < m_text.size() && IsBlank(m_text[from]))
        ++from;
    return from;
}

void CEditText::WordAt(size_t at, size_t& start, size_t& end) const
{
    at = std::min(at, m_text.size());
    start = end = at;
    // The text's end counts as non-blank, so position 2 in "ab" still gives 0 to 2.
    const bool blank = at < m_text.size() && IsBlank(m_text[at]);
    while (start > 0 && IsBlank(m_text[start - 1]) == blank)
        --start;
    while (end < m_text.size() && IsBlank(m_text[end]) == blank)
        ++end;
}

} // namespace platform::controls
