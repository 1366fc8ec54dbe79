#pragma once

// Every accessor of the one application object as a free function, so that any part of the
// program reaches folders, settings and shared resources without holding the application.
// Without an application object the getters answer empty values and the setters do nothing.
// The map and shadow operations forward to the main window when there is one.

#include "framework/CString.h"

class CDib;
class CSuitcaseLink;
class CWnd;

namespace app {

CString GetHelpEnginePath();
CString GetHelpEngineName();
CString GetMapDataPath();
CString GetMapDataName();
CString GetGazettePath();
CString GetGazetteName();
CString GetGraphicPath();
CString GetPicturePath();
CString GetVideoPath();
CString GetAudioPath();

int Miles();
int Kilometres();
int QuickStart();
int Volume();
int MaxSuitcaseItems();
void SetMiles(int value);
void SetKilometres(int value);
void SetQuickStart(int value);
void SetVolume(int value);

BOOL GetSavedPosition(double& longitude, double& latitude, double& extent);
HPALETTE GetAppPalette();
HFONT GetScreenFont();
HFONT GetPrinterFont();
CWnd* GetMapView();
void SetMapView(CWnd* view);
// The add-on module registry, or null.
CSuitcaseLink* GetSuitcaseLink();
CDib GetMapBuffer();
void SetMapBuffer(const CDib& buffer);

// The printer named by `[windows] device=` of the system profile, or null.
HDC CreateDefaultPrinterDC();

BOOL GetCurrentPosition(double& longitude, double& latitude, double& extent);
void ShowPlaceOnMap(double longitude, double latitude, int zoomLevel);
void AddShadow(CWnd* window);
void RemoveShadow(CWnd* window);
void HideShadow(CWnd* window, BOOL invalidate);
void ShowShadow(CWnd* window, BOOL invalidate);
void HideAllShadows(BOOL invalidate);
void ShowAllShadows(BOOL invalidate);
void DiscardShadows();

} // namespace app
