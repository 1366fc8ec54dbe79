#pragma once

// A doubly linked list of CObject pointers walked with POSITION values. Nodes come from blocks
// of nBlockSize so that a list of many small records does few allocations; the list does not
// own the objects it points to.

#include "framework/CObject.h"
#include "framework/Position.h"

#include <memory>
#include <vector>

class CObList : public CObject {
    DECLARE_DYNAMIC(CObList)

public:
    explicit CObList(int nBlockSize = 10);
    ~CObList() override;
    CObList(const CObList&) = delete;
    CObList& operator=(const CObList&) = delete;

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // On an empty list the head and tail read as nullptr and removing them gives nullptr.
    CObject* GetHead() const;
    CObject* GetTail() const;
    CObject* RemoveHead();
    CObject* RemoveTail();

    POSITION AddHead(CObject* newElement);
    POSITION AddTail(CObject* newElement);
    void AddHead(CObList* pNewList);
    void AddTail(CObList* pNewList);
    void RemoveAll();

    POSITION GetHeadPosition() const;
    POSITION GetTailPosition() const;
    // Returns the element at rPosition and moves rPosition on (to nullptr past the end); a
    // nullptr position reads as nullptr and stays put.
    CObject* GetNext(POSITION& rPosition) const;
    CObject* GetPrev(POSITION& rPosition) const;

    CObject* GetAt(POSITION position) const;
    void SetAt(POSITION pos, CObject* newElement);
    void RemoveAt(POSITION position);

    // A nullptr position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, CObject* newElement);
    POSITION InsertAfter(POSITION position, CObject* newElement);

    POSITION Find(CObject* searchValue, POSITION startAfter = nullptr) const;
    // nullptr for a negative index or one past the end.
    POSITION FindIndex(int nIndex) const;

private:
    struct Node {
        Node* next;
        Node* prev;
        CObject* data;
    };

    Node* NewNode(Node* prev, Node* next, CObject* data);
    void FreeNode(Node* node);
    static Node* ToNode(POSITION pos) { return reinterpret_cast<Node*>(pos); }
    static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }

    Node* m_pNodeHead = nullptr;
    Node* m_pNodeTail = nullptr;
    Node* m_pNodeFree = nullptr;
    int m_nCount = 0;
    int m_nBlockSize;
    std::vector<std::unique_ptr<Node[]>> m_blocks;
};
