#pragma once

// A user who acts whenever the program waits for input, in its own loop or a modal one: the
// headless backend calls Step instead of waiting, for as long as the object lives.

namespace sessiontest {

class CIdleUser {
public:
    CIdleUser();
    virtual ~CIdleUser();
    CIdleUser(const CIdleUser&) = delete;
    CIdleUser& operator=(const CIdleUser&) = delete;

protected:
    // One action, or some time let pass.
    virtual void Step() = 0;

private:
    static void OnIdle(void* self);
};

} // namespace sessiontest
