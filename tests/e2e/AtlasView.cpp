// Prints the running atlas's map view, "longitude latitude extent", as any program of the user
// may ask it through the module message (code 3); exit status 1 when no atlas answers.

#include "app/ModuleProtocol.h"
#include "platform/WinBase.h"

#include <cstdio>
#include <iterator>

int main()
{
    const UINT message = ::RegisterWindowMessage(app::kModuleMessageName);
    ::DescribeRemoteMessage(
        message, app::kModuleRemoteCodes, UINT(std::size(app::kModuleRemoteCodes)));
    const HWND atlas = ::FindWindow(nullptr, "The KESTREL Interactive World Atlas");
    double view[3] = {};
    ::SetLastError(ERROR_SUCCESS);
    if (!atlas || (::SendMessage(atlas, message, app::kGetView, LPARAM(view)), ::GetLastError()))
        return 1;
    std::printf("%.5f %.5f %.3f\n", view[0], view[1], view[2]);
    return 0;
}
