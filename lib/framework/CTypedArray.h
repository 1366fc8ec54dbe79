#pragma once

// The growable array behind CObArray, CWordArray and CDWordArray: a run of TYPE values indexed
// from 0 that grows on SetAtGrow, Add and InsertAt. Indices outside the array read as TYPE{}; SetAt
// outside it is ignored, and ElementAt/operator[] outside it give a scratch slot that is reset on
// every such access, so a wrong index can neither crash nor touch another element.

#include "framework/CObject.h"

#include <algorithm>
#include <vector>

template <class TYPE> class CTypedArray : public CObject {
public:
    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_data.empty(); }

    // New elements are TYPE{}; nGrowBy (when not -1) is how many slots a growing Add reserves.
    void SetSize(int nNewSize, int nGrowBy = -1)
    {
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        m_data.resize(static_cast<size_t>(std::max(nNewSize, 0)), TYPE {});
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    TYPE GetAt(int nIndex) const { return InRange(nIndex) ? m_data[Index(nIndex)] : TYPE {}; }
    void SetAt(int nIndex, TYPE newElement)
    {
        if (InRange(nIndex))
            m_data[Index(nIndex)] = newElement;
    }
    TYPE& ElementAt(int nIndex)
    {
        if (InRange(nIndex))
            return m_data[Index(nIndex)];
        m_scratch = TYPE {};
        return m_scratch;
    }
    TYPE operator[](int nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](int nIndex) { return ElementAt(nIndex); }

    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    // Grows the array as needed; a negative index is ignored.
    void SetAtGrow(int nIndex, TYPE newElement)
    {
        if (nIndex < 0)
            return;
        if (nIndex >= GetSize())
            Grow(nIndex + 1);
        m_data[Index(nIndex)] = newElement;
    }
    int Add(TYPE newElement)
    {
        SetAtGrow(GetSize(), newElement);
        return GetUpperBound();
    }
    int Append(const CTypedArray& src)
    {
        const int first = GetSize();
        const std::vector<TYPE> copy(src.m_data);
        m_data.insert(m_data.end(), copy.begin(), copy.end());
        return first;
    }
    void Copy(const CTypedArray& src)
    {
        if (&src != this)
            m_data = src.m_data;
    }

    // An index past the end grows the array up to it first.
    void InsertAt(int nIndex, TYPE newElement, int nCount = 1)
    {
        if (nIndex < 0 || nCount <= 0)
            return;
        if (nIndex > GetSize())
            Grow(nIndex);
        m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), newElement);
    }
    void RemoveAt(int nIndex, int nCount = 1)
    {
        if (!InRange(nIndex) || nCount <= 0)
            return;
        const int last = std::min(GetSize(), nIndex + nCount);
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + last);
    }

    CTypedArray(const CTypedArray&) = delete;
    CTypedArray& operator=(const CTypedArray&) = delete;

protected:
    CTypedArray() = default;

private:
    bool InRange(int nIndex) const { return nIndex >= 0 && nIndex < GetSize(); }
    static size_t Index(int nIndex) { return static_cast<size_t>(nIndex); }
    void Grow(int nNewSize)
    {
        if (m_nGrowBy > 0 && static_cast<size_t>(nNewSize) > m_data.capacity())
            m_data.reserve(static_cast<size_t>(nNewSize) + static_cast<size_t>(m_nGrowBy));
        m_data.resize(static_cast<size_t>(nNewSize), TYPE {});
    }

    std::vector<TYPE> m_data;
    TYPE m_scratch {};
    int m_nGrowBy = 0;
};
