/*
 * Links CObject pointers through nodes drawn from a free list that is refilled a block at a time.
 * Insertions end in InsertBefore or InsertAfter, which take a node from NewNode; single removals
 * end in RemoveAt, which unlinks the node and hands it to FreeNode. A POSITION is the node's own
 * address, so it survives changes to other elements but dies with its own, and a later insertion
 * may reuse the address.
 */
#include "framework/CObList.h"

IMPLEMENT_DYNAMIC(CObList, CObject)

CObList::CObList(int nBlockSize)
    : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10)
{
}

CObList::~CObList()
{
    RemoveAll();
}

// Takes a node from the free list and fills it, but leaves the neighbours' links to the caller.
// With a block size of 3, a refill chains nodes 2, 1, 0, so node 2 is handed out first.
CObList::Node* CObList::NewNode(Node* prev, Node* next, CObject* data)
{
    if (!m_pNodeFree) {
        auto block = std::make_unique<Node[]>(static_cast<size_t>(m_nBlockSize));
        for (int i = 0; i < m_nBlockSize; ++i) {
            block[static_cast<size_t>(i)].next = m_pNodeFree;
            m_pNodeFree = &block[static_cast<size_t>(i)];
        }
        // Moving the unique_ptr hands over the array without moving its nodes, so the free list's
        // pointers stay good.
        m_blocks.push_back(std::move(block));
    }
    Node* node = m_pNodeFree;
    m_pNodeFree = node->next;
    *node = Node { next, prev, data };
    ++m_nCount;
    return node;
}

// The node must already be unlinked, because its next link is reused for the free list.
void CObList::FreeNode(Node* node)
{
    node->next = m_pNodeFree;
    node->prev = nullptr;
    node->data = nullptr;
    m_pNodeFree = node;
    // An emptied list gives its blocks back rather than holding its peak size for ever.
    if (--m_nCount == 0)
        RemoveAll();
}

CObject* CObList::GetHead() const
{
    return m_pNodeHead ? m_pNodeHead->data : nullptr;
}

CObject* CObList::GetTail() const
{
    return m_pNodeTail ? m_pNodeTail->data : nullptr;
}

CObject* CObList::RemoveHead()
{
    if (!m_pNodeHead)
        return nullptr;
    // Read before RemoveAt, which clears the node and, for the last element, frees its block.
    CObject* data = m_pNodeHead->data;
    RemoveAt(ToPosition(m_pNodeHead));
    return data;
}

CObject* CObList::RemoveTail()
{
    if (!m_pNodeTail)
        return nullptr;
    CObject* data = m_pNodeTail->data;
    RemoveAt(ToPosition(m_pNodeTail));
    return data;
}

POSITION CObList::AddHead(CObject* newElement)
{
    return InsertBefore(nullptr, newElement);
}

POSITION CObList::AddTail(CObject* newElement)
{
    return InsertAfter(nullptr, newElement);
}

void CObList::AddHead(CObList* pNewList)
{
    if (!pNewList)
        return;
    // Walk from the back so that the other list keeps its order in front of ours; the count is
    // taken first so that adding a list to itself ends.
    POSITION pos = pNewList->GetTailPosition();
    for (int n = pNewList->GetCount(); n > 0 && pos; --n)
        AddHead(pNewList->GetPrev(pos));
}

void CObList::AddTail(CObList* pNewList)
{
    if (!pNewList)
        return;
    POSITION pos = pNewList->GetHeadPosition();
    // GetNext moves pos on before AddTail links the new node. Added to itself, A B becomes A B A
    // B.
    for (int n = pNewList->GetCount(); n > 0 && pos; --n)
        AddTail(pNewList->GetNext(pos));
}

// Drops the nodes but deletes none of the objects; every POSITION into the list becomes invalid.
void CObList::RemoveAll()
{
    m_pNodeHead = m_pNodeTail = m_pNodeFree = nullptr;
    m_nCount = 0;
    m_blocks.clear();
}

POSITION CObList::GetHeadPosition() const
{
    return ToPosition(m_pNodeHead);
}

POSITION CObList::GetTailPosition() const
{
    return ToPosition(m_pNodeTail);
}

CObject* CObList::GetNext(POSITION& rPosition) const
{
    Node* node = ToNode(rPosition);
    if (!node)
        return nullptr;
    rPosition = ToPosition(node->next);
    return node->data;
}

CObject* CObList::GetPrev(POSITION& rPosition) const
{
    Node* node = ToNode(rPosition);
    if (!node)
        return nullptr;
    rPosition = ToPosition(node->prev);
    return node->data;
}

CObject* CObList::GetAt(POSITION position) const
{
    Node* node = ToNode(position);
    return node ? node->data : nullptr;
}

void CObList::SetAt(POSITION pos, CObject* newElement)
{
    if (Node* node = ToNode(pos))
        node->data = newElement;
}

void CObList::RemoveAt(POSITION position)
{
    Node* node = ToNode(position);
    if (!node)
        return;
    (node->prev ? node->prev->next : m_pNodeHead) = node->next;
    (node->next ? node->next->prev : m_pNodeTail) = node->prev;
    FreeNode(node);
}

POSITION CObList::InsertBefore(POSITION position, CObject* newElement)
{
    Node* at = ToNode(position);
    if (!at)
        at = m_pNodeHead;
    // On an empty list at is still null here, so the new node becomes both head and tail.
    Node* node = NewNode(at ? at->prev : nullptr, at, newElement);
    (node->prev ? node->prev->next : m_pNodeHead) = node;
    (at ? at->prev : m_pNodeTail) = node;
    return ToPosition(node);
}

POSITION CObList::InsertAfter(POSITION position, CObject* newElement)
{
    Node* at = ToNode(position);
    if (!at)
        at = m_pNodeTail;
    Node* node = NewNode(at, at ? at->next : nullptr, newElement);
    (node->next ? node->next->prev : m_pNodeTail) = node;
    (at ? at->next : m_pNodeHead) = node;
    return ToPosition(node);
}

// startAfter itself is not examined, so passing back the last match finds the next one: in X Y X,
// searching for X gives the first and then the third element.
POSITION CObList::Find(CObject* searchValue, POSITION startAfter) const
{
    Node* node = startAfter ? ToNode(startAfter)->next : m_pNodeHead;
    for (; node; node = node->next) {
        if (node->data == searchValue)
            return ToPosition(node);
    }
    return nullptr;
}

POSITION CObList::FindIndex(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    Node* node = m_pNodeHead;
    while (nIndex-- > 0)
        node = node->next;
    return ToPosition(node);
}
