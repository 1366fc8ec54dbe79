/*
 * Gathers codes in an accumulator and moves out whole bytes, so fewer than eight bits wait between
 * calls.
 */
#include "fif/CBitWriter.h"

namespace fif {

void CBitWriter::Put(uint32_t code, int length)
{
    // length must stay below 32, the width of the shifted 1u.
    m_acc = (m_acc << length) | (code & ((1u << length) - 1u));
    m_used += length;
    while (m_used >= 8) {
        m_used -= 8;
        m_bytes.push_back(static_cast<uint8_t>(m_acc >> m_used));
    }
}

std::vector<uint8_t> CBitWriter::Finish()
{
    if (m_used > 0)
        m_bytes.push_back(static_cast<uint8_t>(m_acc << (8 - m_used)));
    m_used = 0;
    m_acc = 0;
    return std::move(m_bytes);
}

} // namespace fif
