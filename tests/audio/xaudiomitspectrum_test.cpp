// Txaudiomitspectrum against stand-in decoder libraries: start-up failures,
// priority, command codes, notification dispatch and the spectrum tap.
#include "audio/xaudioentrypoints.h"
#include "audio/xaudiomitspectrum.h"
#include "entry/headstart.h"
#include "eventrecorder.h"
#include "testhome.h"
#include "xaudiostubcontrol.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <functional>

using vardeck::test::XaudioStubControl;

namespace {

// The text of the EXaudioException that `action` raises.
std::string startUpError(const std::function<void()>& action) {
    // Only EXaudioException is caught. Anything else passes through and fails the calling test. An
    // action that raises nothing gives the marker text below, so a table of cases can expect "no
    // error" by comparing strings, as the API mismatch test does.
    try {
        action();
    } catch (const EXaudioException& e) {
        return e.what();
    }
    return "(no exception)";
}

// The tests run no event loop, so notifications reach the component's events only here.
// sendPostedEvents() dispatches what is queued for the calling thread's objects before it returns,
// so a test can check the results on its next line.
void deliverNotifications() {
    QCoreApplication::sendPostedEvents();
}

// googletest builds a new fixture for each test, so no player or stored priority carries over. The
// stub control is declared before the player and is therefore destroyed after it: the player's
// destructor still calls into the library.
class XaudioStubTest : public ::testing::Test {
protected:
    XaudioStubControl stub{XAUDIO_STUB_PATH};
    Txaudiomitspectrum player;

    // This only names the library and starts nothing. Each test decides when the player comes into
    // being, and several count on an empty call log until their first command.
    void SetUp() override { player.setXaudioPath(QString::fromStdString(stub.path())); }

    // Matches a whole log entry, arguments included. "player_new" is found as it stands, but
    // "player_set_priority" alone would not match an entry "player_set_priority 4".
    bool called(const std::string& call) const {
        const auto calls = stub.calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

} // namespace

// ---- start-up failures ----------------------------------------------------

TEST(XaudioInit, NoLibrary_RaisesCannotLoadWithPathOnEveryCommand) {
    Txaudiomitspectrum player;
    // With no path set, the component looks for libxaudio.so in the test home and puts that full
    // path in the message. The test therefore needs that folder to hold no such file, which is why
    // the next test removes its copy.
    const std::string expected =
        "Cannot Load Xaudio DLL (" + (vardeck::test::testHome() / "libxaudio.so").string() + ")";
    EXPECT_EQ(startUpError([&] { player.Play(); }), expected);
    EXPECT_EQ(startUpError([&] { player.InputOpen("song.mp3"); }), expected);
    EXPECT_EQ(player.GetVersion(2), 0u) << "GetVersion starts nothing";

    player.setXaudioPath("/nonexistent/folder/libxaudio.so");
    EXPECT_EQ(startUpError([&] { player.Init(); }),
              "Cannot Load Xaudio DLL (/nonexistent/folder/libxaudio.so)");
}

TEST(XaudioInit, BareNameFoundInProgramFolderFirst) {
    const auto home = vardeck::test::testHome();
    // copy_file raises an error if the target already exists, so a copy left behind by an earlier
    // run would fail the test here rather than be loaded unnoticed.
    std::filesystem::copy_file(XAUDIO_STUB_PATH, home / "libxaudio.so");
    XaudioStubControl stub((home / "libxaudio.so").string());
    Txaudiomitspectrum player;
    EXPECT_EQ(player.resolvedXaudioPath().toStdString(), (home / "libxaudio.so").string());
    EXPECT_TRUE(player.Init());
    std::filesystem::remove(home / "libxaudio.so");
}

TEST(XaudioInit, MissingSymbol_RaisesFirstMissingNameAndUnloads) {
    Txaudiomitspectrum player;
    player.setXaudioPath(XAUDIO_STUB_NOSYMBOL_PATH);
    const std::string expected = "Cannot Find Symbol control_win32_params_to_message in Xaudio DLL";
    EXPECT_EQ(startUpError([&] { player.Play(); }), expected);
    // RTLD_NOLOAD makes dlopen return a handle only if the library is already in the process. A
    // null result shows that the failed start closed what it had opened.
    EXPECT_EQ(dlopen(XAUDIO_STUB_NOSYMBOL_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr)
        << "library left loaded";
    EXPECT_EQ(startUpError([&] { player.Stop(); }), expected) << "every command tries again";
}

TEST_F(XaudioStubTest, ApiMismatch_RaisesExpectedAndGotAfterLineBreak) {
    struct Case {
        uint32_t version;
        const char* got; // empty: accepted
    };
    // Major and minor number must both equal 3.8, so the newer 3.9 is refused just like 3.7. The
    // third number plays no part: 3.8.200 is accepted, and 3.7.9 is reported as plain 3.7.
    const Case cases[] = {
        {XA_VERSION_PACK(3, 9, 0), "3.9"},
        {XA_VERSION_PACK(4, 8, 0), "4.8"},
        {XA_VERSION_PACK(3, 7, 9), "3.7"},
        {XA_VERSION_PACK(3, 8, 200), ""},
    };
    for (const Case& c : cases) {
        stub.reset();
        stub.setApiVersion(c.version);
        // Each round needs its own component, because one that has started keeps its player and
        // would not check the version again.
        Txaudiomitspectrum fresh;
        fresh.setXaudioPath(QString::fromStdString(stub.path()));
        // `*c.got` reads the first character, which is the terminating zero for the empty text.
        // The 3.8.200 row thus expects the marker that startUpError() returns when nothing is
        // raised.
        const std::string expected =
            *c.got ? "Xaudio DLL API Mismatch\nExpected 3.8, Got " + std::string(c.got)
                   : "(no exception)";
        EXPECT_EQ(startUpError([&] { fresh.Init(); }), expected) << c.version;
        // The version is checked before a player is created, so a refused library must show no
        // player_new at all.
        EXPECT_EQ(called("player_new"), !*c.got) << c.version;
    }
}

TEST_F(XaudioStubTest, PlayerNotStarted_RaisesAndNextCommandRetries) {
    stub.setPlayerNewResult(-2);
    EXPECT_EQ(startUpError([&] { player.Play(); }), "Cannot Start Xaudio Player");
    EXPECT_EQ(stub.lastCall(), "player_new") << "nothing sent without a player";
    stub.setPlayerNewResult(0);
    EXPECT_EQ(player.Play(), 0);
    // The log holds the failed attempt, then the retry, then a single "N 4". The first Play() is
    // not kept and sent later; only the second one reaches the player.
    EXPECT_EQ(stub.calls(), (std::vector<std::string>{"player_new", "player_new", "N 4"}));
}

TEST_F(XaudioStubTest, VersionAndErrorString) {
    // The order of these lines matters. ErrorString() starts the player as a side effect, so the
    // zero for argument 3 can only be seen before it and the real version only after it.
    EXPECT_EQ(player.GetVersion(3), 0u) << "no player yet";
    EXPECT_EQ(player.ErrorString(XA_ERROR_TIMEOUT), "stub timeout") << "runs Init";
    EXPECT_EQ(player.GetVersion(3), XA_VERSION_PACK(1, 2, 3));
    EXPECT_EQ(player.GetVersion(2), XA_VERSION_PACK(3, 8, 1));
}

// ---- priority -------------------------------------------------------------

TEST_F(XaudioStubTest, Priority_ThreeStoredSendsNothingOnStart) {
    EXPECT_EQ(player.Priority(), 3u);
    // 3 is also the value held before anything is set, so storing it changes nothing and the start
    // has no priority to send.
    player.setPriority(3);
    player.Init();
    EXPECT_EQ(stub.calls(), std::vector<std::string>{"player_new"});
}

TEST_F(XaudioStubTest, Priority_OtherStoredValueSentOnceRightAfterPlayerNew) {
    player.setPriority(1);
    player.setPriority(4);
    EXPECT_EQ(player.Priority(), 4u);
    EXPECT_TRUE(stub.calls().empty()) << "stored, not sent, while no player exists";
    player.Play();
    player.Stop();
    // Only the last stored value is sent: the 1 set first never appears. Stop() adds just its own
    // message, which shows that the priority goes out with the new player and not with each
    // command.
    EXPECT_EQ(stub.calls(),
              (std::vector<std::string>{"player_new", "player_set_priority 4", "N 4", "N 6"}));
}

TEST_F(XaudioStubTest, Priority_WithPlayerGoesToThePlayer) {
    player.Init();
    // The stub's player reports 2 while the component's stored value is 3, so the result tells
    // which of the two was read.
    EXPECT_EQ(player.Priority(), 2u) << "read from the player";
    player.setPriority(0);
    EXPECT_EQ(stub.lastCall(), "player_set_priority 0");
    EXPECT_EQ(player.Priority(), 0u);
    // The stored value stayed 3: a new player after a restart gets no call.
}

// ---- commands -------------------------------------------------------------

TEST_F(XaudioStubTest, EveryOperation_SendsOneMessageWithItsCodeAndPattern) {
    XA_EqualizerInfo eq{};
    // Everything else in the record is zero. One marked entry in each channel is enough for the
    // expected "80,-80" to show that both arrays arrived and were not swapped.
    eq.left[0] = 80;
    eq.right[31] = -80;
    // Only the address of this variable matters. The log shows a pointer as "ptr" or "null", so
    // the rows can tell a passed buffer from a missing one without depending on an address.
    int data = 0;
    struct Case {
        std::function<int()> operation;
        const char* sent;
    };
    Txaudiomitspectrum& p = player;
    const Case cases[] = {
        {[&] { return p.Synchronize(); }, "N 2"},
        {[&] { return p.Ping(77); }, "I 3 77"},
        {[&] { return p.Play(); }, "N 4"},
        {[&] { return p.Pause(); }, "N 5"},
        {[&] { return p.Stop(); }, "N 6"},
        {[&] { return p.InputSeek(10, 400); }, "II 7 10 400"},
        {[&] { return p.InputOpen(QString::fromUtf8("/music/Änne.mp3")); }, "S 8 /music/Änne.mp3"},
        {[&] { return p.InputClose(); }, "N 9"},
        {[&] { return p.InputSendMessage(0xFFFF, &data, 4); }, "IPI 10 65535 ptr 4"},
        {[&] { return p.InputAddFilter("f", 1); }, "SI 11 f 1"},
        {[&] { return p.InputRemoveFilter("f", 2); }, "SI 12 f 2"},
        {[&] { return p.InputFilterList(); }, "N 13"},
        {[&] { return p.InputModuleRegister("in"); }, "S 14 in"},
        {[&] { return p.InputModuleQuery(5); }, "I 15 5"},
        {[&] { return p.InputModulesList(); }, "N 16"},
        {[&] { return p.OutputOpen("/dev/wave/0"); }, "S 17 /dev/wave/0"},
        {[&] { return p.OutputClose(); }, "N 18"},
        {[&] { return p.OutputSendMessage(1, nullptr, 0); }, "IPI 19 1 null 0"},
        {[&] { return p.OutputMute(); }, "N 20"},
        {[&] { return p.OutputUnmute(); }, "N 21"},
        {[&] { return p.OutputReset(); }, "N 22"},
        {[&] { return p.OutputDrain(); }, "N 23"},
        {[&] { return p.OutputAddFilter("g", 3); }, "SI 24 g 3"},
        {[&] { return p.OutputRemoveFilter("g", 4); }, "SI 25 g 4"},
        {[&] { return p.OutputFilterList(); }, "N 26"},
        {[&] { return p.OutputModuleRegister("xa_dsound_output.dll"); },
         "S 27 xa_dsound_output.dll"},
        {[&] { return p.OutputModuleQuery(6); }, "I 28 6"},
        {[&] { return p.OutputModulesList(); }, "N 29"},
        {[&] { return p.CodecSendMessage(2, &data, 8); }, "IPI 30 2 ptr 8"},
        {[&] { return p.CodecModuleRegister("c"); }, "S 31 c"},
        {[&] { return p.CodecModuleQuery(7); }, "I 32 7"},
        {[&] { return p.CodecModulesList(); }, "N 33"},
        {[&] { return p.SetPlayerMode(8); }, "I 34 8"},
        {[&] { return p.GetPlayerMode(); }, "N 35"},
        {[&] { return p.SetPlayerEnvironmentInteger(XA_ENV_PITCH, 1002); },
         "SI 36 OUTPUT.DIRECTSOUND.PITCH 1002"},
        {[&] { return p.GetPlayerEnvironmentInteger("A"); }, "S 37 A"},
        {[&] { return p.SetPlayerEnvironmentString("A", "b c"); }, "SS 38 A b c"},
        {[&] { return p.GetPlayerEnvironmentString("B"); }, "S 39 B"},
        {[&] { return p.UnsetPlayerEnvironment("C"); }, "S 40 C"},
        {[&] { return p.SetInputName("n"); }, "S 41 n"},
        {[&] { return p.GetInputName(); }, "N 42"},
        {[&] { return p.SetInputModule(9); }, "I 43 9"},
        {[&] { return p.GetInputModule(); }, "N 44"},
        {[&] { return p.SetInputPositionRange(400); }, "I 45 400"},
        {[&] { return p.GetInputPositionRange(); }, "N 46"},
        {[&] { return p.SetInputTimecodeGranularity(10); }, "I 47 10"},
        {[&] { return p.GetInputTimecodeGranularity(); }, "N 48"},
        {[&] { return p.SetOutputName("/dev/wave/2"); }, "S 49 /dev/wave/2"},
        {[&] { return p.GetOutputName(); }, "N 50"},
        {[&] { return p.SetOutputModule(11); }, "I 51 11"},
        {[&] { return p.GetOutputModule(); }, "N 52"},
        {[&] { return p.SetOutputVolume(50, -1, 20); }, "III 57 50 -1 20"},
        {[&] { return p.GetOutputVolume(); }, "N 58"},
        {[&] { return p.SetOutputChannels(2); }, "I 59 2"},
        {[&] { return p.GetOutputChannels(); }, "N 60"},
        {[&] { return p.SetOutputPorts(3); }, "I 61 3"},
        {[&] { return p.GetOutputPorts(); }, "N 62"},
        {[&] { return p.SetCodecQuality(200); }, "I 63 200"},
        {[&] { return p.GetCodecQuality(); }, "N 64"},
        {[&] { return p.SetCodecEqualizer(&eq); }, "P 65 80,-80"},
        {[&] { return p.SetCodecEqualizer(nullptr); }, "P 65 null"},
        {[&] { return p.GetCodecEqualizer(); }, "N 66"},
        {[&] { return p.SetNotificationMask(-1); }, "I 69 -1"},
        {[&] { return p.GetNotificationMask(); }, "N 70"},
        {[&] { return p.SetDebugLevel(4); }, "I 71 4"},
        {[&] { return p.GetDebugLevel(); }, "N 72"},
    };
    // Without this, the first row would log player_new as well as its own message, and the count
    // would rise by two instead of one.
    player.Init();
    for (const Case& c : cases) {
        const int before = stub.callCount();
        EXPECT_EQ(c.operation(), 0) << c.sent;
        // The count and the last entry are checked together: the entry alone would miss a command
        // sent twice, and the count alone would miss a wrong code.
        EXPECT_EQ(stub.callCount(), before + 1) << c.sent;
        EXPECT_EQ(stub.lastCall(), c.sent);
    }
}

// ---- notifications ----------------------------------------------------------

namespace {

// Starts from a zeroed record and lays `raw` over the beginning of its data area, so a test can
// set bytes without choosing a field. The length is not checked: the list must fit into data.raw.
XA_Message message(int code, std::initializer_list<uint8_t> raw = {}) {
    XA_Message msg{};
    msg.code = code;
    std::copy(raw.begin(), raw.end(), msg.data.raw);
    return msg;
}

// Adds a running player whose events are recorded as text, such as "OnNotifyAck(10)".
// OnNotifyMessage is counted in `messages` and kept out of `events`, because it also fires for
// codes that have no event of their own.
class XaudioNotifyTest : public XaudioStubTest {
protected:
    std::vector<std::string> events;
    int messages = 0;

    void SetUp() override {
        // The base class sets the library path, so it has to run before Init(), which would
        // otherwise search for the library by its bare name.
        XaudioStubTest::SetUp();
        player.Init();
        vardeck::test::recordEvents(player, events);
        player.OnNotifyMessage = [this](Txaudiomitspectrum* sender, XA_Message&) {
            EXPECT_EQ(sender, &player);
            ++messages;
        };
    }

    // Sends one message through the stub and returns the events it caused. `events` is cleared
    // first, but `messages` keeps counting through the test, so callers that deliver several
    // messages compare it with the value from before.
    std::vector<std::string> deliver(const XA_Message& msg) {
        events.clear();
        stub.post(&msg);
        deliverNotifications();
        return events;
    }
};

} // namespace

// Every byte differs, so the printed numbers show which offset was read. Code 100 reports the
// first three bytes as 10, 20, 30. Codes 103, 102 and 101 each report one of them: master level
// the first, PCM level the second, balance the third.
TEST_F(XaudioNotifyTest, VolumeFamily_ReadsItsOwnByteOfTheDataArea) {
    struct Case {
        int code;
        const char* event;
    };
    const Case cases[] = {
        {100, "OnNotifyOutputVolume(10,20,30)"},
        {101, "OnNotifyOutputBalance(30)"},
        {102, "OnNotifyOutputPcmLevel(20)"},
        {103, "OnNotifyOutputMasterLevel(10)"},
        {104, "OnNotifyOutputChannels(10)"},
        {105, "OnNotifyOutputPorts(10)"},
        {78, "OnNotifyPlayerState(10)"},
        {82, "OnNotifyInputState(10)"},
        {87, "OnNotifyInputTimecode(10,20,30,40)"},
        {74, "OnNotifyAck(10)"},
        {114, "OnNotifyCodecQuality(10)"},
        {120, "OnNotifyDebugLevel(10)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(deliver(message(c.code, {10, 20, 30, 40, 50, 60, 70, 80})),
                  std::vector<std::string>{c.event});
}

TEST_F(XaudioNotifyTest, EachCode_FiresItsOneEvent) {
    // The entry at index i belongs to code 73 + i, so the order is part of the test. The four null
    // entries stand at codes 96 to 99, which have no event of their own.
    const char* names[] = {"OnNotifyReady",
                           "OnNotifyAck",
                           "OnNotifyNack",
                           "OnNotifyPong",
                           "OnNotifyExited",
                           "OnNotifyPlayerState",
                           "OnNotifyPlayerMode",
                           "OnNotifyPlayerEnvironmentInteger",
                           "OnNotifyPlayerEnvironmentString",
                           "OnNotifyInputState",
                           "OnNotifyInputName",
                           "OnNotifyInputCaps",
                           "OnNotifyInputPosition",
                           "OnNotifyInputPositionRange",
                           "OnNotifyInputTimecode",
                           "OnNotifyInputTimecodeGranularity",
                           "OnNotifyInputModule",
                           "OnNotifyInputModuleInfo",
                           "OnNotifyInputDeviceInfo",
                           "OnNotifyInputFilterInfo",
                           "OnNotifyOutputState",
                           "OnNotifyOutputName",
                           "OnNotifyOutputCaps",
                           nullptr,
                           nullptr,
                           nullptr,
                           nullptr,
                           "OnNotifyOutputVolume",
                           "OnNotifyOutputBalance",
                           "OnNotifyOutputPcmLevel",
                           "OnNotifyOutputMasterLevel",
                           "OnNotifyOutputChannels",
                           "OnNotifyOutputPorts",
                           "OnNotifyOutputModule",
                           "OnNotifyOutputModuleInfo",
                           "OnNotifyOutputDeviceInfo",
                           "OnNotifyOutputFilterInfo",
                           "OnNotifyStreamMimeType",
                           "OnNotifyStreamDuration",
                           "OnNotifyStreamParameters",
                           "OnNotifyStreamProperties",
                           "OnNotifyCodecQuality",
                           "OnNotifyCodecEqualizer",
                           "OnNotifyCodecModule",
                           "OnNotifyCodecModuleInfo",
                           "OnNotifyCodecDeviceInfo",
                           "OnNotifyNotificationMask",
                           "OnNotifyDebugLevel",
                           "OnNotifyProgress",
                           "OnNotifyDebug",
                           "OnNotifyError"};
    // 123 - 73 + 1 is 51 entries. A name added or dropped would shift each later one to the wrong
    // code, and this stops the build before that can happen.
    static_assert(std::size(names) == 123 - 73 + 1);
    int code = 73;
    for (const char* name : names) {
        const int before = messages;
        const auto fired = deliver(message(code));
        EXPECT_EQ(messages, before + 1) << code;
        if (!name) {
            EXPECT_TRUE(fired.empty()) << code << " fires only OnNotifyMessage";
        } else {
            // This has to be an ASSERT, since the next line reads fired[0] and would go out of
            // range on an empty list.
            ASSERT_EQ(fired.size(), 1u) << code;
            // The record is all zeros apart from its code, so only the name counts here. The text
            // is cut at the bracket: "OnNotifyAck(0)" is compared as "OnNotifyAck".
            EXPECT_EQ(fired[0].substr(0, fired[0].find('(')), name) << code;
        }
        ++code;
    }
    // 72 and 124 sit directly beside the table's range and catch a bound that is off by one.
    // OnNotifyMessage still fires for all of these codes, so a handler can see messages that have
    // no event.
    for (int outside : {0, 1, 72, 124, 125, 200}) {
        const int before = messages;
        EXPECT_TRUE(deliver(message(outside)).empty()) << outside;
        EXPECT_EQ(messages, before + 1) << outside;
    }
}

TEST_F(XaudioNotifyTest, FieldsAndTexts_ReachTheEvent) {
    XA_Message msg = message(XA_MSG_NOTIFY_NACK);
    // The middle field is not passed on: {8, 0, -6} arrives as (8,-6). The error record at the end
    // of this test drops its second field in the same way.
    msg.data.nack = {8, 0, -6};
    EXPECT_EQ(deliver(msg), std::vector<std::string>{"OnNotifyNack(8,-6)"});

    msg = message(XA_MSG_NOTIFY_OUTPUT_DEVICE_INFO);
    // The record carries pointers, not the characters. String literals live as long as the
    // program, so the texts are valid however late the event reads them.
    msg.data.device_info = {1, 2, 3, "/dev/wave/2", "Speakers"};
    EXPECT_EQ(deliver(msg),
              std::vector<std::string>{"OnNotifyOutputDeviceInfo(1,2,3,/dev/wave/2,Speakers)"});

    msg = message(XA_MSG_NOTIFY_STREAM_PARAMETERS);
    msg.data.stream_parameters = {44100, 128, 2};
    EXPECT_EQ(deliver(msg), std::vector<std::string>{"OnNotifyStreamParameters(44100,128,2)"});

    msg = message(XA_MSG_NOTIFY_INPUT_POSITION);
    msg.data.position = {123, 400};
    EXPECT_EQ(deliver(msg), std::vector<std::string>{"OnNotifyInputPosition(123,400)"});

    msg = message(XA_MSG_NOTIFY_PLAYER_ENVIRONMENT_INTEGER);
    msg.data.environment_integer = {XA_ENV_PITCH, 1000};
    EXPECT_EQ(deliver(msg), std::vector<std::string>{
                                "OnNotifyPlayerEnvironmentInteger(OUTPUT.DIRECTSOUND.PITCH,1000)"});

    msg = message(XA_MSG_NOTIFY_INPUT_FILTER_INFO);
    // The record holds the name first and the number second, while the event gives them the other
    // way round, hence "(7,filter)".
    msg.data.filter_info = {"filter", 7};
    EXPECT_EQ(deliver(msg), std::vector<std::string>{"OnNotifyInputFilterInfo(7,filter)"});

    msg = message(XA_MSG_NOTIFY_ERROR);
    msg.data.error = {2, 0, -9, nullptr};
    EXPECT_EQ(deliver(msg), std::vector<std::string>{"OnNotifyError(2,-9,)"})
        << "a null text reads empty";
}

TEST_F(XaudioNotifyTest, UnrecognisedMessage_FiresNothing) {
    stub.postRaw(XA_NOTIFY_MESSAGE_BASE + XA_MSG_NOTIFY_PLAYER_STATE, 9999,
                 0);            // no such notification
    stub.postRaw(0x0400, 0, 0); // below the notification range
    deliverNotifications();
    // This is stricter than for an unknown code such as 124, where OnNotifyMessage still fires.
    // Here there is no record to hand over, so not even that event may run.
    EXPECT_EQ(messages, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(XaudioNotifyTest, OnNotifyMessageChangingTheRecord_ChangesWhatFires) {
    // The handler gets the record by reference and runs before the specific event is chosen. Both
    // the new code and the new data count: a player state of 1 goes in, and an input state of 5
    // comes out. This handler replaces the fixture's counter, so `messages` stays at zero.
    player.OnNotifyMessage = [](Txaudiomitspectrum*, XA_Message& msg) {
        msg.code = XA_MSG_NOTIFY_INPUT_STATE;
        msg.data.state = 5;
    };
    EXPECT_EQ(deliver(message(XA_MSG_NOTIFY_PLAYER_STATE, {1})),
              std::vector<std::string>{"OnNotifyInputState(5)"});
}

TEST_F(XaudioNotifyTest, UnassignedEvent_IsSkipped) {
    // Removes the handler that the recorder put in. Dispatch has to test for an empty handler
    // before the call, and OnNotifyMessage must still be counted for the same message.
    player.OnNotifyPlayerState = nullptr;
    EXPECT_TRUE(deliver(message(XA_MSG_NOTIFY_PLAYER_STATE, {1})).empty());
    EXPECT_EQ(messages, 1);
}

// ---- spectrum tap -----------------------------------------------------------

TEST_F(XaudioStubTest, Loadfft_RegistersTheTapThenCreatesBothAnalysers) {
    // Unlike Play() and the other commands, loadfft() does not start a player by itself. It
    // reports false and leaves that to the caller.
    EXPECT_FALSE(player.loadfft(1)) << "needs a running player";
    player.Init();
    const int before = stub.callCount();
    EXPECT_TRUE(player.loadfft(1));
    auto calls = stub.calls();
    // Drops what was logged before loadfft(), here the player_new from Init(), so the comparison
    // covers the tap's own calls alone.
    calls.erase(calls.begin(), calls.begin() + before);
    char expected[64];
    // The address of the register function differs from run to run, so the expected entry is built
    // here in the stub's format. %llX needs an unsigned long long, hence the casts. The text takes
    // at most 15 characters, 16 digits and the final zero, 32 bytes in all.
    std::snprintf(
        expected, sizeof expected, "S 125 function@%llX",
        static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&xaudioFeedbackRegister)));
    EXPECT_EQ(calls, (std::vector<std::string>{expected, "S 141 Visualisation", "I 139 40", "N 129",
                                               "fft_analyzer_new", "fft_analyzer_new"}));
    // A second call (every player state change makes one) reuses the analysers.
    EXPECT_TRUE(player.loadfft(1));
    // Had the analysers been made again, the log would end with fft_analyzer_new as it did after
    // the first call.
    EXPECT_EQ(stub.lastCall(), "N 129");
}

TEST_F(XaudioStubTest, FeedbackModule_RecordAsTheLibraryReadsIt) {
    player.Init();
    player.loadfft(0);
    const XA_FeedbackModule* module = stub.feedbackModule();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->api_version, 198656u);
    // The name must match exactly, case included: 0 accepts it and -1 refuses it. It is the same
    // name that loadfft() sends with code 141.
    EXPECT_EQ(module->probe("Visualisation"), 0);
    EXPECT_EQ(module->probe("visualisation"), -1);
    // These entries have to be real functions that return 0, because the loop calls each of them
    // and a null pointer would crash.
    for (auto* reserved : module->reserved)
        EXPECT_EQ(reserved(), 0);

    unsigned char answer[600];
    // The fill value makes untouched bytes recognisable, so the checks below can tell what a query
    // wrote and where it stopped.
    std::memset(answer, 0xEE, sizeof answer);
    EXPECT_EQ(module->query(answer, 1), 0);
    // The answer has 8 bytes in front, then two texts of 256 bytes each: one at 8, the next at 8 +
    // 256 = 264, ending before 520. "Version 1" takes only 10 bytes with its final zero, so the
    // zero at 264 + 255 shows that the rest of the field was cleared too.
    EXPECT_GT(std::strlen(reinterpret_cast<char*>(answer + 8)), 0u);
    EXPECT_STREQ(reinterpret_cast<char*>(answer + 264), "Version 1");
    EXPECT_EQ(answer[264 + 255], 0) << "256-byte text";
    EXPECT_EQ(module->query(answer, 4), 0);
    EXPECT_STREQ(reinterpret_cast<char*>(answer + 264), "Sample feedback handler");
    EXPECT_EQ(answer[520], 0xEE) << "nothing written beyond the text";
    int32_t first = 0;
    EXPECT_EQ(module->query(answer, 2), 0);
    // memcpy reads the integer out of the byte buffer without relying on the buffer's alignment.
    std::memcpy(&first, answer, 4);
    EXPECT_EQ(first, 1);
    // Wipes the earlier answers, so that the check after query 3 proves it succeeds without
    // writing a single byte.
    std::memset(answer, 0xEE, sizeof answer);
    EXPECT_EQ(module->query(answer, 3), 0);
    EXPECT_TRUE(
        std::all_of(answer, answer + sizeof answer, [](unsigned char b) { return b == 0xEE; }));
}

TEST_F(XaudioStubTest, SampleHandler_AnalysesAtMost128AndRightOnlyForStereo) {
    std::vector<int> left, right;
    // The values are copied out of the event's buffers and widened to int, so that a failed check
    // prints numbers and not characters.
    player.OnNotifyspectrum = [&](const quint8* l, const quint8* r, int bands) {
        EXPECT_EQ(bands, 64);
        left.assign(l, l + bands);
        right.assign(r, r + bands);
    };
    player.Init();
    ASSERT_TRUE(player.loadfft(1));

    // The stub's analysers leave marks in place of a real spectrum: band 0 holds the number of
    // samples analysed, and band 1 holds 1 for the left analyser and 2 for the right. A stereo
    // block of 576 therefore reads 128 in band 0 on both sides, while the block of 100 below is
    // under the limit and reads 100.
    EXPECT_EQ(stub.feedSamples(2, 576), 0);
    player.getspectrum();
    EXPECT_EQ(left[0], 128) << "a block of 576 is analysed as its first 128";
    EXPECT_EQ(left[1], 1) << "left analyser";
    EXPECT_EQ(right[0], 128);
    EXPECT_EQ(right[1], 2) << "right analyser";
    EXPECT_EQ(left[63], 63);

    EXPECT_EQ(stub.feedSamples(1, 100), 0);
    player.getspectrum();
    EXPECT_EQ(left[0], 100);
    EXPECT_EQ(right[0], 128) << "a mono block leaves the right spectrum alone";

    // The analysers exist already, so this call only switches the flag. The stereo block of 50
    // then reaches the left side, while the right still shows the 128 from the first block.
    ASSERT_TRUE(player.loadfft(0));
    EXPECT_EQ(stub.feedSamples(2, 50), 0);
    player.getspectrum();
    EXPECT_EQ(left[0], 50);
    EXPECT_EQ(right[0], 128) << "without the two-channel flag only the left is analysed";
}

TEST_F(XaudioStubTest, SpectrumFallsSilentWhenThePlayerPausesOrStops) {
    std::vector<int> left;
    player.OnNotifyspectrum = [&](const quint8* l, const quint8*, int bands) {
        left.assign(l, l + bands);
    };
    std::vector<int> states;
    player.OnNotifyPlayerState = [&](Txaudiomitspectrum*, int state) { states.push_back(state); };
    player.Init();
    ASSERT_TRUE(player.loadfft(1));
    // A block arrives, then the player reports `state`; the spectrum read
    // after that.
    const auto spectrumAfter = [&](int state) {
        states.clear();
        // Each round feeds a full block first, so the spectrum is not silent when the state
        // arrives. Zeros afterwards can then only come from the state change, not from missing
        // data or from the round before.
        EXPECT_EQ(stub.feedSamples(2, 576), 0);
        XA_Message message{};
        message.code = XA_MSG_NOTIFY_PLAYER_STATE;
        message.data.state = static_cast<uint8_t>(state);
        stub.post(&message);
        deliverNotifications();
        // The component acts on the state itself, yet the user's handler must still be called,
        // once and with the same value.
        EXPECT_EQ(states, std::vector<int>{state});
        player.getspectrum();
        return left;
    };
    for (const int state : {XA_PLAYER_STATE_PAUSED, XA_PLAYER_STATE_STOPPED, XA_PLAYER_STATE_EOF})
        EXPECT_EQ(spectrumAfter(state), std::vector<int>(64, 0)) << state;
    // Playing keeps what the tap delivers.
    EXPECT_EQ(spectrumAfter(XA_PLAYER_STATE_PLAYING)[0], 128);
}

TEST_F(XaudioStubTest, AnalyserFailures_YieldFalse) {
    player.Init();
    // From the second creation on, the stub refuses. The left analyser is made and the right one
    // is not, and loadfft() must undo the first so that it leaves either both or none.
    stub.failFftNewFrom(2); // the right analyser fails
    EXPECT_FALSE(player.loadfft(1));
    EXPECT_EQ(stub.lastCall(), "fft_analyzer_delete") << "the left one is released";
    EXPECT_EQ(stub.feedSamples(2, 10), 0) << "no analyser: the handler does nothing";

    stub.failFftNewFrom(1);
    EXPECT_FALSE(player.loadfft(0));
}

TEST_F(XaudioStubTest, Unloadfft_TrueWhenTheLastReleaseReleased) {
    player.Init();
    // The three calls below depend on each other: they meet both analysers, then only the right
    // one, then none.
    ASSERT_TRUE(player.loadfft(1));
    EXPECT_TRUE(player.unloadfft(0)) << "the left one";
    EXPECT_TRUE(player.unloadfft(1)) << "left already gone; the right one, released last, decides";
    EXPECT_FALSE(player.unloadfft(1)) << "nothing left to release";
}

TEST(XaudioLifecycle, Destructor_DeletesPlayerAndReleasesAnalysers) {
    XaudioStubControl stub(XAUDIO_STUB_PATH);
    {
        Txaudiomitspectrum player;
        player.setXaudioPath(QString::fromStdString(stub.path()));
        player.Init();
        player.loadfft(1);
    }
    // The inner block has ended, so the log now includes what the destructor did. The stub control
    // lives outside that block and keeps the log readable.
    const auto calls = stub.calls();
    // Guards the index arithmetic below: size() is unsigned, and subtracting 3 from a smaller
    // value would wrap to a huge index.
    ASSERT_GE(calls.size(), 3u);
    // The player goes first, so no more blocks come from it by the time the analysers are
    // released.
    EXPECT_EQ(calls[calls.size() - 3], "player_delete");
    EXPECT_EQ(calls[calls.size() - 2], "fft_analyzer_delete");
    EXPECT_EQ(calls[calls.size() - 1], "fft_analyzer_delete");
    EXPECT_EQ(stub.feedSamples(2, 10), 0) << "the handler runs safely after the component is gone";
}

// The program entry's head start, adopted: the player it started (with the
// settings, then the song) is the component's from then on, its
// notifications wait for releaseStartedNotifications() and then come in the
// order posted, and the component deletes it in the end.
TEST_F(XaudioStubTest, HeadStartPlayer_AdoptedWithItsNotificationsHeldThenDelivered) {
    const auto home = vardeck::test::makeTempDir("headstart");
    // The temporary stream is destroyed at the end of this statement, which writes and closes the
    // file before the head start reads it. The two values return in the log below as "I 63 1" and
    // "PITCH 1500".
    std::ofstream(home / "vardeck.ini") << "[Options]\nOutQuality=1\nPitchPosition=1500\n";
    std::unique_ptr<TStartedPlayer> started = vardeck::core::startHeadStart(
        "/music/song.mp3", (home / "vardeck.ini").string(), stub.path());
    ASSERT_TRUE(started->healthy());
    EXPECT_EQ(stub.calls(), (std::vector<std::string>{
                                "player_new",
                                "P 65 null",
                                "S 49 /dev/wave/0",
                                "S 49 /dev/wave/0",
                                "I 63 1",
                                "SI 36 OUTPUT.DIRECTSOUND.PITCH 1500",
                                "SI 36 CODEC.REPLAYGAIN 0",
                                "SI 36 CODEC.REPLAYGAIN.PREAMP 0",
                                "player_set_priority 0",
                                "S 8 /music/song.mp3",
                                "N 4",
                            }))
        << "the settings load's decoder steps in its order, then the song";

    std::vector<std::string> events;
    vardeck::test::recordEvents(player, events);
    // The copy in `msg` is gone as soon as the lambda returns, long before deliverNotifications()
    // runs. The record's contents must therefore be taken over during stub.post().
    const auto post = [this](XA_Message msg) { stub.post(&msg); };
    post(message(XA_MSG_NOTIFY_INPUT_STATE, {0}));
    // One message was posted before this hand-over and one follows it. Both must wait in the same
    // queue, or the later one could overtake the earlier.
    ASSERT_TRUE(player.adoptPlayer(std::move(started)));
    post(message(XA_MSG_NOTIFY_PLAYER_STATE, {1}));
    deliverNotifications();
    EXPECT_TRUE(events.empty()) << "held until the window shows the song";
    player.releaseStartedNotifications();
    post(message(XA_MSG_NOTIFY_INPUT_TIMECODE, {0, 0, 1, 0}));
    deliverNotifications();
    EXPECT_EQ(events, (std::vector<std::string>{"OnNotifyInputState(0)", "OnNotifyPlayerState(1)",
                                                "OnNotifyInputTimecode(0,0,1,0)"}));

    // Init() finds the adopted player and reports success without creating another, which the
    // count of a single player_new at the end confirms.
    EXPECT_TRUE(player.Init());
    player.Stop();
    EXPECT_EQ(stub.lastCall(), "N 6") << "commands go to the adopted player";
    const std::vector<std::string> calls = stub.calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "player_new"), 1);
}

// A head start that a command refused, or that runs in another library than
// the component's, is not adopted: its player is deleted, and the component
// starts its own.
TEST_F(XaudioStubTest, HeadStartPlayer_RefusedOrForeign_IsDroppedNotAdopted) {
    const auto home = vardeck::test::makeTempDir("headstart");
    const std::string ini = (home / "vardeck.ini").string();
    const auto post = [this](XA_Message msg) { stub.post(&msg); };
    {
        std::unique_ptr<TStartedPlayer> started =
            vardeck::core::startHeadStart("/music/song.mp3", ini, stub.path());
        // The first byte is the refused command, and 8 is the code InputOpen() sends. Nothing is
        // dispatched before the next check, so healthy() has to reflect the refusal as soon as it
        // is posted.
        post(message(XA_MSG_NOTIFY_NACK, {8, 0, 2, 0}));
        EXPECT_FALSE(started->healthy());
        // The component takes ownership even when it refuses. The player is deleted during this
        // call, as the next line shows, and the caller has nothing left to clean up.
        EXPECT_FALSE(player.adoptPlayer(std::move(started)));
        EXPECT_EQ(stub.lastCall(), "player_delete");
    }
    {
        Txaudiomitspectrum other;
        other.setXaudioPath(QStringLiteral("/elsewhere/libxaudio.so"));
        std::unique_ptr<TStartedPlayer> started =
            vardeck::core::startHeadStart("/music/song.mp3", ini, stub.path());
        // Rules out the reason from the first block: this head start is in good order, so only the
        // differing library path can cause the refusal.
        ASSERT_TRUE(started->healthy());
        EXPECT_FALSE(other.adoptPlayer(std::move(started)));
        EXPECT_EQ(stub.lastCall(), "player_delete");
    }
    // Empties the log, so that its first entry is the component's own start and not one of the two
    // head starts.
    stub.reset();
    EXPECT_TRUE(player.Init());
    EXPECT_EQ(stub.calls().front(), "player_new");
}
