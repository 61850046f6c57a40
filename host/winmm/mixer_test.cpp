/*
 * Checks that setting and reading a mixer volume agree, on values and on refusals. The fixture
 * resets the shared fake state, opens the mixer and looks up the CD line and then its volume
 * control, because each step needs the id or handle from the one before. The tests then build a
 * request around that control, send it through both calls and compare the results with the volume
 * the fake itself holds.
 */
#include <gtest/gtest.h>

#include "host/winmm/winmm.h"

namespace {

namespace fake = winmm::testing;
using winmm::DWORD;
using winmm::HMIXER;
using winmm::MIXERCONTROLDETAILS;
using winmm::MIXERCONTROLDETAILS_UNSIGNED;
using winmm::MMRESULT;

// The mixer open, with the CD line's volume control found the way the game
// finds it.
class MixerControlTest : public ::testing::Test {
 protected:
  // The reset puts the CD volume at 0xFFFF and clears any planned failure, which the tests rely
  // on. A failed ASSERT here keeps the test body from running with a null handle or an empty
  // control.
  void SetUp() override {
    fake::Reset();
    ASSERT_EQ(winmm::mixerOpen(&mixer_, 0, 0, 0, 0), winmm::MMSYSERR_NOERROR);
    winmm::MIXERLINEA line;
    line.dwComponentType = winmm::MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC;
    ASSERT_EQ(winmm::mixerGetLineInfoA(mixer_, &line, winmm::MIXER_GETLINEINFOF_COMPONENTTYPE),
              winmm::MMSYSERR_NOERROR);
    winmm::MIXERLINECONTROLSA controls;
    controls.dwLineID = line.dwLineID;
    controls.dwControlType = winmm::MIXERCONTROL_CONTROLTYPE_VOLUME;
    controls.cControls = 1;
    controls.pamxctrl = &control_;
    ASSERT_EQ(winmm::mixerGetLineControlsA(mixer_, &controls,
                                           winmm::MIXER_GETLINECONTROLSF_ONEBYTYPE),
              winmm::MMSYSERR_NOERROR);
  }
  // The fake's state is shared by the whole process, so an open mixer or a failure flag would
  // otherwise reach later tests.
  void TearDown() override { fake::Reset(); }

  // The request points at the caller's value without copying it, so the value must outlive the
  // request, and a read writes straight into it.
  MIXERCONTROLDETAILS Details(MIXERCONTROLDETAILS_UNSIGNED* value) const {
    MIXERCONTROLDETAILS details;
    details.dwControlID = control_.dwControlID;
    details.cChannels = 1;
    details.cbDetails = sizeof *value;
    details.paDetails = value;
    return details;
  }
  DWORD CdVolume() const {
    return fake::MixerVolume(winmm::MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC);
  }

  HMIXER mixer_ = nullptr;
  winmm::MIXERCONTROLA control_;
};

TEST_F(MixerControlTest, ASetVolumeIsReadBackKeptToSixteenBits) {
  // The last case is the one beyond sixteen bits: 0x12345 must come back as the maximum, not as
  // its low bits 0x2345.
  struct Case {
    DWORD set, read;
  } cases[] = {{0x1234, 0x1234}, {0, 0}, {0xFFFF, 0xFFFF}, {0x12345, 0xFFFF}};
  for (const Case& c : cases) {
    MIXERCONTROLDETAILS_UNSIGNED value{c.set};
    MIXERCONTROLDETAILS details = Details(&value);
    ASSERT_EQ(winmm::mixerSetControlDetails(mixer_, &details, 0), winmm::MMSYSERR_NOERROR);
    // 7 is none of the expected results, so a read that succeeds without writing would be noticed.
    value.dwValue = 7;
    ASSERT_EQ(winmm::mixerGetControlDetails(mixer_, &details, 0), winmm::MMSYSERR_NOERROR);
    EXPECT_EQ(value.dwValue, c.read) << c.set;
    EXPECT_EQ(CdVolume(), c.read) << c.set;
  }
}

TEST_F(MixerControlTest, SetAndReadRefuseTheSameRequestsWithTheSameErrors) {
  struct Case {
    const char* why;
    bool other_handle;
    bool no_value;
    // The right size is 4, the one DWORD of the value, which makes the 8 in the cases wrong.
    DWORD bytes;  // 0: the right size
    DWORD control;  // 0: the CD volume control
    bool failing;
    MMRESULT error;
  } cases[] = {
      {"another handle", true, false, 0, 0, false, winmm::MMSYSERR_INVALHANDLE},
      {"no value", false, true, 0, 0, false, winmm::MMSYSERR_INVALPARAM},
      {"a value of another size", false, false, 8, 0, false, winmm::MMSYSERR_INVALPARAM},
      {"an unknown control", false, false, 0, 0x99, false, winmm::MIXERR_INVALCONTROL},
      {"a failing mixer", false, false, 0, 0, true, winmm::MMSYSERR_ERROR},
      // The handle is checked first, the failing mixer last.
      {"everything wrong", true, true, 8, 0x99, true, winmm::MMSYSERR_INVALHANDLE},
      {"a bad value and control", false, true, 0, 0x99, true, winmm::MMSYSERR_INVALPARAM},
      {"a bad control, failing", false, false, 0, 0x99, true, winmm::MIXERR_INVALCONTROL},
  };
  for (const Case& c : cases) {
    // Set anew for each case, so a failure does not carry over from the case before.
    fake::FailMixerSet(c.failing);
    MIXERCONTROLDETAILS_UNSIGNED value{0x1234};
    MIXERCONTROLDETAILS details = Details(&value);
    if (c.no_value) details.paDetails = nullptr;
    if (c.bytes) details.cbDetails = c.bytes;
    if (c.control) details.dwControlID = c.control;
    HMIXER mixer = c.other_handle ? nullptr : mixer_;
    EXPECT_EQ(winmm::mixerSetControlDetails(mixer, &details, 0), c.error) << c.why;
    // No set in this loop may succeed, so the volume stays at its reset value. The 0x1234 in the
    // request differs from it and would show a write made in spite of the error.
    EXPECT_EQ(CdVolume(), 0xFFFFu) << c.why;
    EXPECT_EQ(winmm::mixerGetControlDetails(mixer, &details, 0), c.error) << c.why;
    EXPECT_EQ(value.dwValue, 0x1234u) << c.why;
  }
  // A closed mixer's handle is no longer one.
  fake::FailMixerSet(false);
  ASSERT_EQ(winmm::mixerClose(mixer_), winmm::MMSYSERR_NOERROR);
  MIXERCONTROLDETAILS_UNSIGNED value{0x1234};
  MIXERCONTROLDETAILS details = Details(&value);
  // The handle still has the same address and the rest of the request is valid, so the refusal can
  // only come from the mixer being closed.
  EXPECT_EQ(winmm::mixerSetControlDetails(mixer_, &details, 0), winmm::MMSYSERR_INVALHANDLE);
  EXPECT_EQ(winmm::mixerGetControlDetails(mixer_, &details, 0), winmm::MMSYSERR_INVALHANDLE);
}

}  // namespace
