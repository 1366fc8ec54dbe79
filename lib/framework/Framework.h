#pragma once

// The whole class library in one include, for the system's sources.

#include "framework/Afx.h"
#include "framework/CButton.h"
#include "framework/CClientDC.h"
#include "framework/CComboBox.h"
#include "framework/CDWordArray.h"
#include "framework/CDialog.h"
#include "framework/CEdit.h"
#include "framework/CFrameWnd.h"
#include "framework/CObArray.h"
#include "framework/CObList.h"
#include "framework/CPaintDC.h"
#include "framework/CStatic.h"
#include "framework/CString.h"
#include "framework/CWaitCursor.h"
#include "framework/CWinApp.h"
#include "framework/CWindowDC.h"
#include "framework/CWnd.h"
#include "framework/CWordArray.h"
