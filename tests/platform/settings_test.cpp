#include "vexmoor/platform/settings.h"

#include <gtest/gtest.h>

#include <list>

#include "support/faults.h"
#include "support/files.h"
#include "support/process.h"
#include "vexmoor/platform/places.h"

namespace Vexmoor::test {
namespace {

std::filesystem::path SettingsFile() { return detail::SettingsFolder() / "settings.ini"; }

template <class T>
T Setting(int (*reader)(T&)) {
  T value{};
  EXPECT_EQ(reader(value), 1);
  return value;
}

TEST(Settings, AnEditTakesEffectAndNonsenseGivesTheDefault) {
  EXPECT_EQ(Setting(GetVexmoorMassPrecision), 2);
  EXPECT_EQ(Setting(GetVexmoorMassResolutionUnit), ToleranceUnit::Amu);
  EXPECT_EQ(Setting(GetVexmoorMethodPath), CString::FromPath(detail::DataFolder() / "methods"));

  std::ofstream(SettingsFile()) << "\xEF\xBB\xBF[Mass Spec Defaults]\r\n"
                                   "  Mass Precision=5 \r\n"
                                   "# Mass Precision = 6\n"
                                   "Retention Time Precision = 400\n"
                                   "Mass Tolerance = nan\n"
                                   "Mass Tolerance Unit = PPM\n"
                                   "Use Mass Tolerance = 1x\n"
                                   "Mass Resolution = 7\n"
                                   "Mass Resolution Maximum = 3\n"
                                   "[General]\n"
                                   "Mass Precision = 7\n"
                                   "Method Path = /lab/methods/";
  EXPECT_EQ(Setting(GetVexmoorMassPrecision), 5);
  EXPECT_EQ(Setting(GetVexmoorRetentionTimePrecision), 2);
  EXPECT_EQ(Setting(GetVexmoorMassResolution), 0.5);
  EXPECT_EQ(Setting(GetVexmoorMassResolutionUnit), ToleranceUnit::Ppm);
  EXPECT_EQ(Setting(GetVexmoorUseUserMassResolution), 0);
  EXPECT_EQ(Setting(GetVexmoorMethodPath), u"/lab/methods");
  const CDoubleValKey resolution(GetMassSpecDefaultsKey(), u"Mass Resolution");
  EXPECT_EQ(resolution.Minimum(), 0.01);
  EXPECT_EQ(resolution.Value(), 3.0);

  std::ofstream(SettingsFile()) << "[Mass Spec Defaults]\nMass Precision = 4\n";
  EXPECT_EQ(Setting(GetVexmoorMassPrecision), 4);
}

TEST(Settings, AWriteKeepsWhatAPersonWroteAndAFailedOneChangesNothing) {
  std::ofstream(SettingsFile()) << "# mine\n[Mass Spec Defaults]\nMass Precision=5\n\n[Other]\na\n";
  CTressalKey key = GetMassSpecDefaultsKey();
  EXPECT_TRUE(key.WriteInt(u"Mass Precision", 3));
  EXPECT_TRUE(key.WriteDouble(u"Mass Tolerance", 0.1));
  const FaultInjector full({});
  EXPECT_FALSE(key.WriteInt(u"Mass Precision", 4));
  EXPECT_EQ(
      TextOf(SettingsFile()),
      "# mine\n[Mass Spec Defaults]\nMass Precision = 3\nMass Tolerance = 0.1\n\n[Other]\na\n");
}

TEST(Settings, AnyPathNamesAKeyOfItsOwn) {
  const CString names[] = {u"/a/run",     u"/a/Run",        u"/a/run ",     u"/a/run\\b",
                           u"/a/run%5Cb", u"/\u00E9\xDC80", u"/a]\n[b = #c"};
  CTressalKey root(HKEY_CURRENT_USER, u"Locked Files", 1, 0);
  for (const CString& name : names) {
    EXPECT_FALSE(CTressalKey(root, name).IsValid()) << name;
    EXPECT_TRUE(CTressalKey(root, name, 1).WriteString(name, name));
  }
  for (const CString& name : names) {
    CString value;
    EXPECT_TRUE(CTressalKey(root, name).ReadString(name, &value)) << name;
    EXPECT_EQ(value, name);
    EXPECT_TRUE(root.Delete(name));
    EXPECT_FALSE(root.Delete(name));
  }
}

TEST(Settings, ProcessesLoseNoneOfEachOthersUpdates) {
  constexpr int kRounds = 10;
  CTressalKey key(HKEY_CURRENT_USER, u"Counts", 1);
  const CString names[] = {u"a", u"b", u"c"};
  std::list<ChildProcess> children;
  for (const CString& name : names) {
    children.emplace_back([&](Channel&) {
      for (int round = 1; round <= kRounds; ++round) {
        EXPECT_TRUE(key.WriteInt(name, round));
        const SettingsLock lock(HKEY_CURRENT_USER);
        int total = 0;
        key.ReadInt(u"total", &total);
        EXPECT_TRUE(key.WriteInt(u"total", total + 1));
      }
    });
  }
  for (ChildProcess& child : children) EXPECT_TRUE(child.Join());
  int value = 0;
  for (const CString& name : names) EXPECT_TRUE(key.ReadInt(name, &value) && value == kRounds);
  EXPECT_TRUE(key.ReadInt(u"total", &value));
  EXPECT_EQ(value, 3 * kRounds);
}

}  // namespace
}  // namespace Vexmoor::test
