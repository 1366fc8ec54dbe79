#pragma once

// One entry of a code list: a two-character region or feature code and its display name.

#include "framework/CObject.h"
#include "framework/CString.h"

class CCodeEntry : public CObject {
    DECLARE_DYNAMIC(CCodeEntry)

public:
    CCodeEntry(const CString& name, const CString& code)
        : m_name(name)
        , m_code(code)
    {
    }

    CString m_name;
    CString m_code;
};
