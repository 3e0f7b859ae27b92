#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "vexmoor/platform/maybe.h"
#include "vexmoor/platform/owner.h"

namespace Vexmoor::detail {
namespace {

// Counts the objects alive, so that a test can see each one end exactly once.
struct Counted {
  static inline int live = 0;
  static inline bool copyThrows = false;

  explicit Counted(int number) : value(number) { ++live; }
  Counted(const Counted& other) : value(other.value) {
    if (copyThrows) throw std::runtime_error("copy refused");
    ++live;
  }
  Counted(Counted&& other) noexcept : value(std::exchange(other.value, -1)) { ++live; }
  Counted& operator=(const Counted&) = default;
  Counted& operator=(Counted&& other) noexcept {
    value = std::exchange(other.value, -1);
    return *this;
  }
  ~Counted() {
    --live;
    value = -2;  // so that a read of an ended object shows
  }

  int value;
};

class OwnerMaybe : public testing::Test {
 protected:
  void SetUp() override {
    Counted::live = 0;
    Counted::copyThrows = false;
  }
  void TearDown() override { EXPECT_EQ(Counted::live, 0) << "objects leaked or ended twice"; }
};

int ValueOf(const Maybe<Counted>& maybe) { return maybe ? maybe->value : 0; }

TEST_F(OwnerMaybe, MaybeCopiesAndMovesWhatItHolds) {
  Maybe<Counted> first(Counted(7));
  Maybe<Counted> copy(first);
  EXPECT_EQ(ValueOf(copy), 7);
  EXPECT_EQ(ValueOf(first), 7);
  Maybe<Counted> moved(std::move(first));
  EXPECT_EQ(ValueOf(moved), 7);
  EXPECT_TRUE(first.has_value());  // holds what the move left, as std::optional does
  EXPECT_EQ(Counted::live, 3);
  const Maybe<Counted> none;
  const Maybe<Counted> copyOfNone(none);
  EXPECT_FALSE(copyOfNone.has_value());
  EXPECT_EQ(Counted::live, 3);
}

TEST_F(OwnerMaybe, MaybeAssignsIntoAnEmptyAndAFullOne) {
  struct Case {
    bool sourceFull;
    bool targetFull;
    bool byMove;
  };
  for (const Case c : {Case{false, false, false}, Case{false, true, false},
                       Case{true, false, false}, Case{true, true, false}, Case{false, false, true},
                       Case{false, true, true}, Case{true, false, true}, Case{true, true, true}}) {
    SCOPED_TRACE(testing::Message() << "source " << c.sourceFull << ", target " << c.targetFull
                                    << ", move " << c.byMove);
    {
      Maybe<Counted> source;
      Maybe<Counted> target;
      if (c.sourceFull) source.emplace(1);
      if (c.targetFull) target.emplace(2);
      if (c.byMove) {
        target = std::move(source);
      } else {
        target = source;
      }
      EXPECT_EQ(ValueOf(target), c.sourceFull ? 1 : 0);
      EXPECT_EQ(source.has_value(), c.sourceFull);
      EXPECT_EQ(Counted::live, c.sourceFull ? 2 : 0);
    }
    EXPECT_EQ(Counted::live, 0);
  }

  Maybe<Counted> maybe;
  maybe = Counted(3);
  EXPECT_EQ(ValueOf(maybe), 3);
  const Counted four(4);
  maybe = four;
  EXPECT_EQ(ValueOf(maybe), 4);
  EXPECT_EQ(Counted::live, 2);
}

TEST_F(OwnerMaybe, MaybeAssignedToItselfKeepsItsValue) {
  Maybe<Counted> maybe(Counted(5));
  Maybe<Counted>& same = maybe;
  maybe = same;
  EXPECT_EQ(ValueOf(maybe), 5);
  maybe = std::move(same);
  EXPECT_EQ(ValueOf(maybe), 5);
  EXPECT_EQ(Counted::live, 1);
}

TEST_F(OwnerMaybe, MaybeEmplacesAndResets) {
  Maybe<Counted> maybe;
  EXPECT_EQ(maybe.emplace(1).value, 1);
  EXPECT_EQ(maybe.emplace(2).value, 2);
  EXPECT_EQ(Counted::live, 1);
  maybe.reset();
  EXPECT_FALSE(maybe.has_value());
  EXPECT_EQ(Counted::live, 0);
  maybe.reset();
  EXPECT_EQ(Counted::live, 0);
}

TEST_F(OwnerMaybe, MaybeLeftEmptyByACopyThatThrows) {
  const Maybe<Counted> full(Counted(1));
  Counted::copyThrows = true;
  Maybe<Counted> target;
  EXPECT_THROW(target = full, std::runtime_error);
  EXPECT_FALSE(target.has_value());
  EXPECT_THROW(Maybe<Counted>{full}, std::runtime_error);
  target.emplace(2);
  EXPECT_THROW(target.emplace(*full), std::runtime_error);
  EXPECT_FALSE(target.has_value());
  EXPECT_EQ(Counted::live, 1);
}

enum class Shade : std::uint8_t { kNone, kDark };
struct Pair {
  int first;
  int second;
};

// `maybe = {}` empties it, as it does a std::optional, whatever `T` is.
template <class T>
void ExpectEmptiedByBraces(T value) {
  Maybe<T> maybe(std::move(value));
  ASSERT_TRUE(maybe.has_value());
  maybe = {};
  EXPECT_FALSE(maybe.has_value());
}

TEST_F(OwnerMaybe, MaybeEmptiedByBracesAndSetByAValue) {
  ExpectEmptiedByBraces(1);
  ExpectEmptiedByBraces(0.5);
  ExpectEmptiedByBraces(Shade::kDark);
  ExpectEmptiedByBraces(Pair{1, 2});
  ExpectEmptiedByBraces(std::string("text"));

  Maybe<int> number;
  number = 0;
  EXPECT_TRUE(number == 0);
  Maybe<Shade> shade;
  shade = Shade::kNone;
  EXPECT_TRUE(shade == Shade::kNone);
  Maybe<std::int64_t> wide;
  wide = 3;  // converted, as std::optional converts it
  EXPECT_TRUE(wide == 3);
  Maybe<Pair> pair;
  pair = {3, 4};
  ASSERT_TRUE(pair.has_value());
  EXPECT_EQ(pair->second, 4);
  EXPECT_TRUE(number != 1);
  number.reset();
  EXPECT_TRUE(number != 0);
}

struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {
  Counted part{1};
};

static_assert(std::is_constructible_v<Owner<Base>, std::unique_ptr<Derived>>);
static_assert(!std::is_constructible_v<Owner<int>, std::unique_ptr<int[]>>);
static_assert(!std::is_constructible_v<Owner<Derived>, std::unique_ptr<Base>>);

TEST_F(OwnerMaybe, OwnerDeletesADerivedObjectThroughItsBase) {
  Owner<Base> owner(std::make_unique<Derived>());
  EXPECT_EQ(Counted::live, 1);
  owner.reset(new Derived);
  EXPECT_EQ(Counted::live, 1);
  owner.reset();
  EXPECT_EQ(Counted::live, 0);
  EXPECT_TRUE(owner == nullptr);
  owner = Owner<Base>(new Derived);
  EXPECT_EQ(Counted::live, 1);
}

TEST_F(OwnerMaybe, OwnerMovesReleasesAndResets) {
  Owner<Counted> owner(new Counted(1));
  Owner<Counted>& same = owner;
  owner = std::move(same);
  ASSERT_TRUE(owner);
  EXPECT_EQ(owner->value, 1);
  EXPECT_EQ(Counted::live, 1);

  Owner<Counted> other(std::move(owner));
  EXPECT_FALSE(owner);
  EXPECT_EQ(other->value, 1);
  owner = std::move(other);
  EXPECT_EQ(owner->value, 1);
  EXPECT_FALSE(other);

  const std::unique_ptr<Counted> released(owner.release());
  EXPECT_FALSE(owner);
  EXPECT_EQ(Counted::live, 1);
  owner.reset(new Counted(2));
  owner.reset(new Counted(3));
  EXPECT_EQ(owner->value, 3);
  EXPECT_EQ(Counted::live, 2);
}

}  // namespace
}  // namespace Vexmoor::detail
