/*
 * Hooks the object into the headless backend for its lifetime; OnIdle turns the backend's untyped
 * pointer back into a Step call.
 */
#include "CIdleUser.h"

#include "platform/backend/headless/HeadlessScreen.h"

namespace sessiontest {

CIdleUser::CIdleUser()
{
    platform::headless::SetIdleHandler(&CIdleUser::OnIdle, this);
}

CIdleUser::~CIdleUser()
{
    platform::headless::SetIdleHandler(nullptr, nullptr);
}

void CIdleUser::OnIdle(void* self)
{
    static_cast<CIdleUser*>(self)->Step();
}

} // namespace sessiontest
