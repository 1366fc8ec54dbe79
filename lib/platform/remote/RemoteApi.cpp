// The remote message functions of WinRemote.h.

#include "platform/WinRemote.h"
#include "platform/remote/CRemoteCodes.h"
#include "platform/remote/CRemoteServer.h"

BOOL DescribeRemoteMessage(UINT message, const REMOTECODE* codes, UINT count)
{
    return platform::remote::CRemoteCodes::Get().Describe(message, codes, count);
}

BOOL ServeRemoteMessages()
{
    return platform::remote::CRemoteServer::Get().Start();
}

void StopServingRemoteMessages()
{
    platform::remote::CRemoteServer::Get().Stop();
}
