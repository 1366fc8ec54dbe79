// Registered messages from other processes of the user: the socket stays private, a peer finds
// a top-level window by its title and sends it described codes whose pointer arguments travel
// by value (in-out ones come back), and whatever else arrives (garbage, oversized or truncated
// frames, codes and messages not described, windows not there, other users) is refused while
// the server goes on serving. The client runs on a thread of its own while this one runs the
// message loop, as the two programs would.

#include "PeerThread.h"
#include "platform/WinRemote.h"
#include "platform/Windows.h"
#include "platform/backend/headless/HeadlessScreen.h"
#include "platform/remote/CRemoteClient.h"
#include "platform/remote/CRemoteFrame.h"
#include "platform/remote/CRemoteServer.h"
#include "platform/remote/Sockets.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::remote::CRemoteClient;
using platform::remote::CRemoteFrame;
using platform::remote::FrameType;

namespace {

// Runs a real window and the message server in this process and plays the other program from a
// second thread. The fixture creates the window, describes its message codes and starts serving.
// Tests then send through CRemoteClient, or write raw frames to the socket and look at the answer
// and at whether the connection survived. The test thread has to keep pumping messages while the
// peer waits, which AsPeer sees to. The counter g_delivered tells a message that reached the
// window procedure from one that was answered without it.
constexpr const char* kTitle = "Remote Test Window";
// These values are the positions of the rows in kCodes, so the two lists must keep the same order.
enum : WPARAM { kValue, kIn, kInOut, kHandle };
// The second number is how many bytes behind the pointer travel with the message. For kInOut that
// is 3 * 8 = 24, the three doubles that TestProc writes; value and handle codes point at nothing
// and have 0.
constexpr REMOTECODE kCodes[] = {
    { REMOTEARG_VALUE, 0 },
    { REMOTEARG_IN, sizeof(double) },
    { REMOTEARG_INOUT, 3 * sizeof(double) },
    { REMOTEARG_HANDLE, 0 },
};

UINT TestMessage()
{
    // The id is only known at run time, while frames carry the name, so the raw frames below must
    // spell the same string.
    static const UINT message = ::RegisterWindowMessage("RemoteTestMessage");
    return message;
}

// Needs no lock: the message loop's thread counts, and the tests read it there after AsPeer has
// joined the peer.
int g_delivered = 0;

LRESULT CALLBACK TestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Messages of the window's own life, such as those of its creation, go to the default
    // procedure and are not counted.
    if (msg != TestMessage())
        return ::DefWindowProc(hwnd, msg, wParam, lParam);
    ++g_delivered;
    switch (wParam) {
    case kValue:
        return lParam + 1;
    case kIn:
        // Here lParam points at the copy that travelled with the message: 1.5 gives 15.
        return LRESULT(*reinterpret_cast<const double*>(lParam) * 10);
    case kInOut: {
        // What is written here has to find its way back into the sender's array. The first element
        // is changed relative to its old value, which shows that the contents also arrived: 10
        // becomes 11.
        auto* view = reinterpret_cast<double*>(lParam);
        view[0] += 1;
        view[1] = 2.5;
        view[2] = 4000;
        return 7;
    }
    default:
        // A handle code that was delivered would answer 99, which no test expects.
        return 99;
    }
}

// Gives each test its own runtime folder, window and running server. The order of the members
// counts: m_folder sets XDG_RUNTIME_DIR before SetUp starts the server, and m_runtime refers to a
// path inside m_folder. The folder is removed after TearDown has stopped the server.
class RemoteMessagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The path stays empty if the folder could not be made; the test then ends before anything
        // is served.
        ASSERT_FALSE(m_runtime.empty());
        WNDCLASS wc {};
        wc.lpfnWndProc = TestProc;
        wc.lpszClassName = "RemoteTestClass";
        ::RegisterClass(&wc);
        m_window = ::CreateWindowEx(0, "RemoteTestClass", kTitle, WS_OVERLAPPED, 0, 0, 100, 100,
            nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_window);
        ASSERT_TRUE(::DescribeRemoteMessage(TestMessage(), kCodes, UINT(std::size(kCodes))));
        ASSERT_TRUE(::ServeRemoteMessages());
        // The counter is global and would otherwise carry over from the test before.
        g_delivered = 0;
    }
    void TearDown() override
    {
        ::StopServingRemoteMessages();
        ::DestroyWindow(m_window);
    }

    static void AsPeer(const std::function<void()>& peer) { remotetest::AsPeer(peer); }

    // A raw connection to the server, for what no well-behaved client sends.
    int Connect() const
    {
        return platform::remote::ConnectTo(platform::remote::CRemoteServer::Get().SocketPath());
    }

    remotetest::CRuntimeFolder m_folder;
    const fs::path& m_runtime = m_folder.Path();
    HWND m_window = nullptr;
};

// Only builds the request. Nothing goes out until a test encodes it, so the bytes can be altered
// or cut short first.
CRemoteFrame SendFrame(
    uint64_t window, const char* message, uint64_t code, std::vector<uint8_t> argument = {})
{
    CRemoteFrame f;
    f.type = FrameType::kSend;
    f.window = window;
    f.message = message;
    f.wParam = code;
    f.argument = std::move(argument);
    return f;
}

// The server's answer to raw bytes, and whether the connection stayed open after it.
struct RawAnswer {
    // Kept apart from the type, which holds some value even when no frame came.
    bool answered = false;
    FrameType type = FrameType::kRefused;
    bool open = false;
};

// Writes the bytes, waits for one frame, then pauses 20 ms so that a close by the server has time
// to arrive before the connection is tested.
RawAnswer Exchange(int fd, const std::vector<uint8_t>& bytes)
{
    RawAnswer out;
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; a SIGPIPE would end
    // the whole test program.
    EXPECT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
    std::vector<uint8_t> pending;
    CRemoteFrame answer;
    out.answered = platform::remote::ReadFrame(fd, pending, answer, 2000);
    out.type = answer.type;
    // A closed connection reads its end at once; an open one has nothing more to say.
    uint8_t byte = 0;
    ::usleep(20000);
    // A closed connection makes recv return 0, an open and silent one -1 with EAGAIN. Stray bytes
    // after the answer also count as not open.
    out.open = ::recv(fd, &byte, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN;
    return out;
}

} // namespace

TEST_F(RemoteMessagesTest, TheSocketIsPrivateToTheUser)
{
    struct stat folder {
    }, socket {};
    const std::string path = platform::remote::CRemoteServer::Get().SocketPath();
    // lstat doesn't follow links, so a symbolic link in place of the folder or the socket would
    // fail the type checks below.
    ASSERT_EQ(::lstat((m_runtime / "kestrel-atlas").c_str(), &folder), 0);
    ASSERT_EQ(::lstat(path.c_str(), &socket), 0);
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_TRUE(S_ISSOCK(socket.st_mode));
    EXPECT_EQ(socket.st_mode & 0777, 0600u);
    EXPECT_EQ(socket.st_uid, ::geteuid());
    ::StopServingRemoteMessages();
    EXPECT_FALSE(fs::exists(path)) << "the socket goes with the server";
}

TEST_F(RemoteMessagesTest, NoServingInAFolderOthersMayEnterOrWithoutOne)
{
    ::StopServingRemoteMessages();
    ::chmod((m_runtime / "kestrel-atlas").c_str(), 0755);
    // The folder is already there with the wrong mode. Serving must refuse it, not use it as it
    // stands.
    EXPECT_FALSE(::ServeRemoteMessages());
    ::chmod((m_runtime / "kestrel-atlas").c_str(), 0700);
    ::unsetenv("XDG_RUNTIME_DIR");
    // The mode is right again, so the missing variable is the only reason left to refuse.
    EXPECT_FALSE(::ServeRemoteMessages());
    ::setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
    // The refused attempts must leave nothing behind that keeps a later one from succeeding.
    EXPECT_TRUE(::ServeRemoteMessages());
}

TEST_F(RemoteMessagesTest, APeerFindsTheWindowAndItsArgumentsTravelByValue)
{
    // The handle result starts at -1 and the missing window at 1, so the 0 and the null expected
    // below must come from the calls.
    LRESULT value = 0, in = 0, inOut = 0, handle = -1;
    double view[3] = { 10, 20, 30 };
    HWND found = nullptr, missing = reinterpret_cast<HWND>(1);
    AsPeer([&] {
        found = CRemoteClient::Get().Find(nullptr, kTitle);
        missing = CRemoteClient::Get().Find(nullptr, "No Such Window");
        value = CRemoteClient::Get().Send(found, TestMessage(), kValue, 41);
        const double number = 1.5;
        in = CRemoteClient::Get().Send(found, TestMessage(), kIn, LPARAM(&number));
        inOut = CRemoteClient::Get().Send(found, TestMessage(), kInOut, LPARAM(view));
        handle = CRemoteClient::Get().Send(found, TestMessage(), kHandle, LPARAM(m_window));
    });
    ASSERT_TRUE(CRemoteClient::IsProxy(found));
    EXPECT_NE(found, m_window) << "a proxy, never a handle of this process";
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(in, 15);
    EXPECT_EQ(inOut, 7);
    EXPECT_DOUBLE_EQ(view[0], 11);
    EXPECT_DOUBLE_EQ(view[1], 2.5);
    EXPECT_DOUBLE_EQ(view[2], 4000);
    // A handle names windows of one process only: answered, never delivered.
    EXPECT_EQ(handle, 0);
    // The value, in and in-out codes make three; the handle code never reached TestProc.
    EXPECT_EQ(g_delivered, 3);
}

TEST_F(RemoteMessagesTest, WhatIsNotDescribedOrNotThereIsRefusedAndTheConnectionKept)
{
    const uint64_t window = uint64_t(reinterpret_cast<uintptr_t>(m_window));
    // Each row is a well-formed frame that asks for something the server must not do.
    const struct {
        const char* what = nullptr;
        CRemoteFrame frame;
    } cases[] = {
        { "a code past the nine", SendFrame(window, "RemoteTestMessage", 9) },
        { "a message nobody described", SendFrame(window, "SomethingElse", kValue) },
        { "a pointer argument of the wrong size",
            SendFrame(window, "RemoteTestMessage", kInOut, std::vector<uint8_t>(8)) },
        { "bytes with a value code",
            SendFrame(window, "RemoteTestMessage", kValue, std::vector<uint8_t>(8)) },
        { "a window that is not here", SendFrame(0x12344, "RemoteTestMessage", kValue) },
        { "a reply sent as a request",
            [] {
                CRemoteFrame f;
                f.type = FrameType::kAnswer;
                return f;
            }() },
    };
    for (const auto& c : cases) {
        RawAnswer answer;
        AsPeer([&] {
            const int fd = Connect();
            // A failed ASSERT leaves only this lambda. The loop in AsPeer still ends, and the
            // untouched answer then fails the checks below.
            ASSERT_GE(fd, 0);
            answer = Exchange(fd, c.frame.Encode());
            ::close(fd);
        });
        EXPECT_TRUE(answer.answered) << c.what;
        EXPECT_EQ(answer.type, FrameType::kRefused) << c.what;
        // The frame was read whole, so the stream is still in step and the refusal costs only that
        // request.
        EXPECT_TRUE(answer.open) << c.what;
    }
    EXPECT_EQ(g_delivered, 0);
}

TEST_F(RemoteMessagesTest, GarbageOversizedAndTruncatedFramesEndTheirConnectionOnly)
{
    std::vector<uint8_t> oversized = SendFrame(0, "RemoteTestMessage", 0).Encode();
    // The length is stored low byte first: 00 00 10, with the next byte still 0 in so short a
    // frame, reads as 0x100000. As the body never comes, the refusal must follow from the header
    // alone.
    oversized[8] = 0x00, oversized[9] = 0x00, oversized[10] = 0x10; // a 1 MiB body, never sent
    std::vector<uint8_t> garbage(64, 0xA5);
    for (const std::vector<uint8_t>* bytes : { &garbage, &oversized }) {
        RawAnswer answer;
        AsPeer([&] {
            const int fd = Connect();
            answer = Exchange(fd, *bytes);
            ::close(fd);
        });
        EXPECT_EQ(answer.type, FrameType::kRefused);
        EXPECT_FALSE(answer.open) << "a stream out of step is not read on";
    }
    // Half a frame, then gone: nothing of it is acted on, and the next peer is served.
    LRESULT after = 0;
    AsPeer([&] {
        const std::vector<uint8_t> whole = SendFrame(
            uint64_t(reinterpret_cast<uintptr_t>(m_window)), "RemoteTestMessage", kValue)
                                               .Encode();
        const int fd = Connect();
        ::send(fd, whole.data(), whole.size() / 2, MSG_NOSIGNAL);
        ::close(fd);
        HWND found = CRemoteClient::Get().Find(nullptr, kTitle);
        // The whole request that follows answers 1 + 1 = 2, and the count of one below shows that
        // the half frame was not delivered.
        after = CRemoteClient::Get().Send(found, TestMessage(), kValue, 1);
    });
    EXPECT_EQ(after, 2);
    EXPECT_EQ(g_delivered, 1);
}

TEST_F(RemoteMessagesTest, AnotherUserIsNotAnswered)
{
    // Only root can take on another user id, which the child process has to do.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a second user id to connect as";
    // Open the way for the stranger, so that only the peer check stands between.
    ::chmod(m_runtime.c_str(), 0755);
    ::chmod((m_runtime / "kestrel-atlas").c_str(), 0755);
    const std::string path = platform::remote::CRemoteServer::Get().SocketPath();
    ::chmod(path.c_str(), 0666);
    CRemoteFrame find;
    find.type = FrameType::kFind;
    find.title = kTitle;
    // The request and the address are made ready before the fork, because the child must not
    // allocate memory: another thread may have held the allocator's lock at that moment.
    const std::vector<uint8_t> bytes = find.Encode();
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // -1 doesn't read as a normal exit, so the check below fails if no child was ever waited for.
    int status = -1;
    AsPeer([&] {
        const pid_t child = ::fork();
        // The group ids change first, since a process that has given up root may no longer change
        // them.
        if (child == 0) {
            // Only system calls from here on: the parent has other threads.
            if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
                ::_exit(3);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
                ::_exit(4);
            if (::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != ssize_t(bytes.size()))
                ::_exit(0); // closed before the request was even taken
            // End of stream or an error means no answer and exits with 0; a single byte received
            // is already an answer and exits with 1.
            uint8_t answer[64];
            ::_exit(::recv(fd, answer, sizeof answer, 0) > 0 ? 1 : 0);
        }
        ::waitpid(child, &status, 0);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: answered, 3: no second user, 4: no connection";
}

TEST(RemoteFrameTest, EveryFrameReadsBackAsWrittenAndLimitsHold)
{
    CRemoteFrame find;
    find.type = FrameType::kFind;
    find.title = "The Title";
    CRemoteFrame send = SendFrame(0x10004, "Name", 3, { 1, 2, 3 });
    CRemoteFrame answer;
    answer.type = FrameType::kAnswer;
    answer.result = -5;
    answer.argument = { 9, 8 };
    for (const CRemoteFrame* f : { &find, &send, &answer }) {
        const std::vector<uint8_t> bytes = f->Encode();
        CRemoteFrame back;
        size_t used = 0;
        ASSERT_EQ(CRemoteFrame::Read(bytes, back, used), CRemoteFrame::Status::kComplete);
        EXPECT_EQ(used, bytes.size());
        // Comparing the encoded bytes covers every field that travels, without naming them one by
        // one.
        EXPECT_EQ(back.Encode(), bytes);
        // Every shorter start only asks for more.
        for (size_t n = 0; n < bytes.size(); ++n)
            EXPECT_EQ(CRemoteFrame::Read(std::span(bytes).first(n), back, used),
                CRemoteFrame::Status::kIncomplete);
    }
    EXPECT_FALSE(find.className) << "an absent class stays absent";
    CRemoteFrame tooLong = find;
    tooLong.title = std::string(256, 'x');
    // Encode reports a frame over the limits by returning no bytes; it doesn't shorten the title
    // or the argument to fit.
    EXPECT_TRUE(tooLong.Encode().empty());
    CRemoteFrame tooMuch = send;
    tooMuch.argument.resize(257);
    EXPECT_TRUE(tooMuch.Encode().empty());
}
