/*
 * Exercises the helpers that copy, list and open parts of compound files, and the method storage
 * class that keeps such parts open. Most tests start from one small method file with nested
 * storages and a stream at its root. They check the status codes and messages together with what
 * is left behind: files on disk, names in the caller's lists and references on storages.
 */
#include "vexmoor/core/storage_tools.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/compound_files.h"
#include "support/faults.h"
#include "support/world.h"
#include "vexmoor/core/method_storage.h"
#include "vexmoor/platform/places.h"

namespace Vexmoor::test {
namespace {

Bytes Number(int value) { return Bytes().I32(value); }

// The root holds storage A with A1 and A2 inside, storage B and a plain stream Text. The file is
// always named "method", so tests can reach it again by that name.
CString MakeMethodFile() {
  return MakeCompoundFile(
      WorldName("method"),
      {{"A/A1/x", Number(1)}, {"A/A2/x", Number(2)}, {"B/x", Number(3)}, {"Text", Number(4)}});
}

/// The message thrown; empty when there was none.
CString CopyToTemporary(const CString& source, const CStringArray& names, CString& path) {
  try {
    CreateTmpStgFromExistingStg(source, names, path);
  } catch (CString* message) {  // NOLINT(misc-throw-by-value-catch-by-reference)
    // The message is thrown as a pointer and the catcher owns it; the unique_ptr deletes it once
    // the text has been copied out.
    return *std::unique_ptr<CString>(message);
  }
  return {};
}

TEST(StorageTools, CopiesWhatItCanIntoATemporaryFile) {
  CString path;
  // One name that cannot be found does not stop the rest: B and Text are still copied and path is
  // still set, while the message lists only None.
  EXPECT_EQ(CopyToTemporary(MakeMethodFile(), {u"None", u"B", u"Text"}, path),
            u"\nFailed copying the None sub storage\nHRESULT Return code was 80030002\n");
  EXPECT_EQ(path.ToPath().parent_path(), TemporaryFolder());
  EXPECT_TRUE(path.ToPath().filename().string().starts_with("MTH"));
  EXPECT_EQ(StreamsOfFile(path), (StreamMap{{"B/x", Number(3)}, {"Text", Number(4)}}));
}

TEST(StorageTools, LeavesNoTemporaryFileThatItDoesNotName) {
  const CString source = MakeMethodFile();
  CString path = u"stale";
  // With no names to copy there is no error and, as the last check shows, no file either.
  EXPECT_EQ(CopyToTemporary(source, {}, path), u"");
  EXPECT_EQ(CopyToTemporary(WorldName("missing"), {u"B"}, path),
            u"Failed attempting to open input storage file\n" + WorldName("missing") + u"\n");
  const FaultInjector fullDisk({});
  EXPECT_EQ(CopyToTemporary(source, {u"B"}, path),
            u"Failed attempting to create the temporary file\nHRESULT Return code was 80030070\n");
  // After the failures the stale name is gone too, so a caller cannot take it for a result.
  EXPECT_EQ(path, u"");
  EXPECT_TRUE(std::filesystem::is_empty(TemporaryFolder()));
}

TEST(StorageTools, CopiesBetweenFiles) {
  const CString source = MakeMethodFile();
  const CString target = WorldName("target");
  EXPECT_EQ(CopySubStorage(source, target, u"B", 1), S_OK);
  // With 1 as the last argument the target must not exist yet; with 0, as in the next call, the
  // copy joins what is there.
  EXPECT_EQ(CopySubStorage(source, target, u"A", 1), STG_E_FILEALREADYEXISTS);
  EXPECT_EQ(CopySubStorage(source, target, u"Text", 0), S_OK);
  EXPECT_EQ(CopySubStorage(WorldName("missing"), WorldName("empty"), u"B", 0), STG_E_FILENOTFOUND);
  EXPECT_EQ(StreamsOfFile(WorldName("empty")), StreamMap());
  // The temporary storage lives until the end of the full expression, so the raw pointer stays
  // valid during the call.
  EXPECT_EQ(CopySubStorage(nullptr, StorageWith().Get(), u"B"), S_FALSE);

  const FaultInjector fullDisk({});
  EXPECT_EQ(CopySubStorage(source, target, u"A", 0), STG_E_MEDIUMFULL);
  // The failed copy of A leaves no part of it in the target.
  EXPECT_EQ(StreamsOfFile(target), (StreamMap{{"B/x", Number(3)}, {"Text", Number(4)}}));
}

TEST(StorageTools, ListsStoragesDepthFirst) {
  CStringArray names{u"earlier"};
  EXPECT_EQ(EnumSubStgs(MakeMethodFile(), &names), S_OK);
  // Each storage comes before its children, names are added behind those already in the list, and
  // streams such as Text are left out.
  EXPECT_EQ(names, (CStringArray{u"earlier", u"A", u"A1", u"A2", u"B"}));
  EXPECT_EQ(EnumSubStgs(WorldName("method"), nullptr), S_OK);
  EXPECT_EQ(EnumSubStgs(StorageWith().Get(), u"", &names), S_FALSE);
  EXPECT_EQ(EnumSubStgs(StorageWith().Get(), u"A", &names), STG_E_FILENOTFOUND);
}

TEST(StorageTools, OpensAllStoragesOrNone) {
  CStringArray names{u"earlier"};
  std::vector<IStorage*> storages;
  EXPECT_EQ(OpenAllSubStgsNoRecursion(*StorageWith({{"x", {}}}), names, storages), S_FALSE);

  const Ref<IStorage> root = StorageWith({{"A/A1/x", {}}, {"B/x", {}}});
  Ref<IStorage> busy;
  // Holding B exclusively makes the next call fail when it gets there, although A can be opened.
  ASSERT_EQ(root->OpenStorage(u"B", kReadExclusive, busy.Put()), S_OK);
  EXPECT_EQ(OpenAllSubStgsNoRecursion(*root, names, storages), STG_E_ACCESSDENIED);
  busy.Reset();
  EXPECT_EQ(OpenAllSubStgsNoRecursion(*root, names, storages), S_OK);
  // Had the failed call left A behind, it would appear twice here. A1 is missing because nested
  // storages are not visited.
  EXPECT_EQ(names, (CStringArray{u"earlier", u"A", u"B"}));
  EXPECT_EQ(storages.size(), 2U);
  // The caller owns the storages; a count of 0 shows that no other reference was left over.
  for (IStorage* storage : storages) EXPECT_EQ(storage->Release(), 0U);
}

TEST(MethodStorage, FindsItsOpenStoragesByName) {
  CMethodStg method(MakeMethodFile());
  EXPECT_EQ(method.GetLastErrCode(), S_OK);
  EXPECT_EQ(method.FindSubStorageName(nullptr), nullptr);
  ASSERT_NE(method.AddToOpenSubStorages(u"B"), nullptr);
  method.OpenSubStorages();
  // B had been opened by hand already and is still listed just once.
  EXPECT_EQ(method.GetSubStgNames(), (CStringArray{u"A", u"B"}));
  // Names are matched without regard to case.
  EXPECT_EQ(StreamsOf(*method.FindSubStorageName(u"b")), (StreamMap{{"x", Number(3)}}));
  EXPECT_EQ(method.FindSubStorageName(nullptr), method.GetMethodStg());
  // Text exists but is a stream, so it is not found among the storages.
  EXPECT_EQ(method.FindSubStorageName(u"Text"), nullptr);
}

TEST(MethodStorage, AStorageOpenedByTheConstructorIsNotTakenForALaterOne) {
  CMethodStg method(MakeMethodFile(), u"A");
  ASSERT_NE(method.GetMethodStg(), nullptr);
  // The storage from the constructor is reached through GetMethodStg alone; the lookup by name
  // covers those added later.
  EXPECT_EQ(method.FindSubStorageName(u"A"), nullptr);
  IStorage* added = method.AddToOpenSubStorages(u"B");
  EXPECT_NE(added, method.GetMethodStg());
  EXPECT_EQ(method.FindSubStorageName(u"B"), added);
}

TEST(MethodStorage, ExplainsItsFailures) {
  const auto outcome = [](const CMethodStg& method) {
    return std::pair(method.GetLastErrCode(), method.GetLastErrMsg());
  };
  using Outcome = std::pair<HRESULT, CString>;
  const CString plain = WorldName("plain");
  EXPECT_EQ(outcome(CMethodStg(plain)),
            Outcome(STG_E_FILENOTFOUND, u"Unable to locate file\nFile: " + plain + u"\n"));
  // Four bytes are no compound file, so the answer changes from not found to S_FALSE, the 00000001
  // in the message.
  Number(1).ToFile(plain.ToPath());
  EXPECT_EQ(outcome(CMethodStg(plain)),
            Outcome(S_FALSE, u"File is not a Compound File\nFile: " + plain +
                                 u"\nStgIsStorageFile() returned an HRESULT of 00000001.\n"));

  CMethodStg method(MakeMethodFile(), u"None");
  EXPECT_EQ(
      outcome(method),
      Outcome(
          STG_E_FILENOTFOUND,
          u"Unable to open None substorage.\nOpenStorage() returned an HRESULT of 80030002.\n"));
  // The constructor failed, so no root is open. The code is S_FALSE, which SUCCEEDED accepts; the
  // null pointer is what tells the caller.
  EXPECT_EQ(method.AddToOpenSubStorages(u"A"), nullptr);
  EXPECT_EQ(
      outcome(method),
      Outcome(S_FALSE, u"Unable to open a substorage.\nThe Root Storage must be opened first\n"));
  // The same object can recover: with the root open, the next failure comes from the lookup of
  // None itself.
  ASSERT_NE(method.OpenRootStorage(WorldName("method")), nullptr);
  EXPECT_EQ(method.AddToOpenSubStorages(u"None"), nullptr);
  EXPECT_EQ(method.GetLastErrMsg(),
            u"Unable to open the substorage.\nIStorage::OpenStorage() returned an HRESULT of "
            u"80030002.\n");
}

}  // namespace
}  // namespace Vexmoor::test
