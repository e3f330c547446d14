/*
 * Runs the same tests against two property holder base classes, each with its own link type, to
 * show that both deliver notifications alike. A small subclass supplies a property to change, a
 * traits template evens out the different register calls, and the fixture's callbacks write into
 * one log, so that a test can compare the exact order of events. Holders are made through
 * NewObject, which has to run Init once the constructor is done. The plain tests at the end cover
 * the modified flag of one holder and the copying of events between link types.
 */
#include "foundation/TBasePropertyHolder.h"
#include "foundation/TBasePropertyHolderToSubCommandEngine.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A settings holder with one property, as subclasses write them: Init sets the default, the setter
// notifies only a real change.
template <class Base> class TSpeedHolder : public Base {
public:
    using Base::Base;
    int GetSpeed() const { return FSpeed; }
    void SetSpeed(int Value)
    {
        if (Value == FSpeed)
            return;
        // The value is stored before Changed runs, so a handler that reads the speed sees the new
        // one.
        FSpeed = Value;
        this->Changed();
    }
    // Made by a member initialiser, so Init can write through it only if it runs after this class
    // has been constructed.
    std::unique_ptr<int> OwnedPart = std::make_unique<int>(0);
    int InitCount = 0;

protected:
    void Init() override
    {
        Base::Init();
        FSpeed = 1200;
        ++InitCount;
        *OwnedPart = 1; // the subclass's constructor has run
    }

private:
    // The initial 0 differs from the 1200 set by Init: had Init run before the member
    // initialisers, the speed would read 0.
    int FSpeed = 0;
};

// Declared without a body, so using the fixture with a holder that has no specialisation fails to
// compile.
template <class Holder> struct HolderTraits;

template <> struct HolderTraits<TBasePropertyHolder> {
    using Link = TBasePropetyHolderEventLink;
    static void Register(TBasePropertyHolder* h, Link* l) { h->RegisterEventLink(l); }
    static void Unregister(TBasePropertyHolder* h, Link* l) { h->UnregisterEventLink(l); }
};

template <> struct HolderTraits<TBasePropertyHolderToSubCommandEngine> {
    using Link = TBPropHEventLink;
    static void Register(TBasePropertyHolderToSubCommandEngine* h, Link* l) { h->RegisterLink(l); }
    static void Unregister(TBasePropertyHolderToSubCommandEngine* h, Link* l) { h->UnRegisterLink(l); }
};

template <class Base> class HolderTest : public ::testing::Test {
protected:
    using Traits = HolderTraits<Base>;
    using Link = typename Traits::Link;
    using Holder = TSpeedHolder<Base>;

    void SetUp() override
    {
        holder.reset(NewObject<Holder>(&owner));
        holder->SetOnChanged([this](TObject*) { log << "own.changed"; });
        holder->SetOnBeginUpdate([this](TObject*) { log << "own.begin"; });
        holder->SetOnEndUpdate([this](TObject*) { log << "own.end"; });
    }
    // A link that records each event it was given, under its name.
    std::unique_ptr<Link> MakeLink(const QString& name, bool changed = true, bool begin = true, bool end = true)
    {
        auto link = std::make_unique<Link>(nullptr);
        // An event that was not asked for stays without a handler, and the holder has to skip it
        // when it notifies.
        if (changed)
            link->SetOnChanged([this, name](TObject*) { log << name + ".changed"; });
        if (begin)
            link->SetOnBeginUpdate([this, name](TObject*) { log << name + ".begin"; });
        if (end)
            link->SetOnEndUpdate([this, name](TObject*) { log << name + ".end"; });
        return link;
    }
    void Register(Link* l) { Traits::Register(holder.get(), l); }
    void Unregister(Link* l) { Traits::Unregister(holder.get(), l); }

    TComponent owner { nullptr };
    // Members are destroyed in reverse order, so the holder goes while its owner is still alive.
    std::unique_ptr<Holder> holder;
    QStringList log;
};

using HolderKinds = ::testing::Types<TBasePropertyHolder, TBasePropertyHolderToSubCommandEngine>;
// Each TYPED_TEST runs once per type in HolderKinds. The fixture is a dependent base class there,
// so its members need this-> in front.
TYPED_TEST_SUITE(HolderTest, HolderKinds);

TYPED_TEST(HolderTest, NewObjectRunsTheSubclassInitOnceAfterItsConstructor)
{
    EXPECT_EQ(this->holder->InitCount, 1);
    EXPECT_EQ(this->holder->GetSpeed(), 1200);
    EXPECT_EQ(*this->holder->OwnedPart, 1);
    EXPECT_EQ(this->holder->Owner(), &this->owner);
}

TYPED_TEST(HolderTest, ChangeOutsideABracketCallsLinksInOrderThenTheOwnEvent)
{
    auto a = this->MakeLink("a");
    auto b = this->MakeLink("b");
    this->Register(a.get());
    this->Register(b.get());
    // Registering a link a second time must neither call it twice nor move it behind b.
    this->Register(a.get());
    this->holder->SetSpeed(1200);
    EXPECT_TRUE(this->log.isEmpty());
    this->holder->SetSpeed(2400);
    EXPECT_EQ(this->log, QStringList({ "a.changed", "b.changed", "own.changed" }));

    this->log.clear();
    auto stranger = this->MakeLink("x");
    // Unregistering a link that was not registered has no effect on the others.
    this->Unregister(stranger.get());
    this->Unregister(a.get());
    this->holder->SetSpeed(4800);
    EXPECT_EQ(this->log, QStringList({ "b.changed", "own.changed" }));
}

TYPED_TEST(HolderTest, OutermostBracketDeliversOneChangeBeforeItsEnd)
{
    auto a = this->MakeLink("a");
    auto endOnly = this->MakeLink("e", false, false, true);
    this->Register(a.get());
    this->Register(endOnly.get());

    this->holder->BeginUpdate();
    this->holder->BeginUpdate();
    this->holder->SetSpeed(1);
    this->holder->SetSpeed(2);
    this->holder->EndUpdate();
    // The inner bracket is closed but the outer one is still open, so this change is held back
    // too. The three changes end up as one notification.
    this->holder->SetSpeed(3);
    EXPECT_EQ(this->log, QStringList({ "a.begin", "own.begin" }));
    this->holder->EndUpdate();
    EXPECT_EQ(
        this->log, QStringList({ "a.begin", "own.begin", "a.changed", "own.changed", "a.end", "e.end", "own.end" }));
    this->holder->EndUpdate(); // unbalanced: nothing
    EXPECT_EQ(this->log.size(), 7);

    this->log.clear();
    // A further bracket shows that the surplus EndUpdate left the nesting count at zero. With no
    // change inside, begin and end are sent without a changed event.
    this->holder->BeginUpdate();
    this->holder->EndUpdate();
    EXPECT_EQ(this->log, QStringList({ "a.begin", "own.begin", "a.end", "e.end", "own.end" }));
}

TYPED_TEST(HolderTest, LinksMayRegisterUnregisterAndFreeLinksWhileBeingCalled)
{
    using Link = typename TestFixture::Link;
    auto late = this->MakeLink("late");
    auto victim = this->MakeLink("victim");
    auto self = std::make_unique<Link>(nullptr);
    // The handler alters the list of links while the holder walks through it: late must wait for
    // the next change, and victim, which would be called next, must be skipped.
    self->SetOnChanged([this, &self, &late, &victim](TObject*) {
        this->log << "self.changed";
        this->Register(late.get());
        victim.reset(); // freed without unregistering
        this->Unregister(self.get());
        // This has to be the last statement, because freeing the link also destroys this lambda
        // and its captures.
        self.reset(); // frees the link whose handler runs
    });
    this->Register(self.get());
    this->Register(victim.get());

    this->holder->SetSpeed(5);
    EXPECT_EQ(this->log, QStringList({ "self.changed", "own.changed" }));
    this->log.clear();
    this->holder->SetSpeed(6);
    EXPECT_EQ(this->log, QStringList({ "late.changed", "own.changed" }));
}

TEST(TBasePropertyHolderToSubCommandEngineTest, ModifiedFromTheFirstChangeUntilWrittenFalse)
{
    TComponent owner(nullptr);
    std::unique_ptr<TSpeedHolder<TBasePropertyHolderToSubCommandEngine>> holder(
        NewObject<TSpeedHolder<TBasePropertyHolderToSubCommandEngine>>(&owner));
    // Init assigns the field directly without calling Changed, so a new holder counts as
    // unmodified.
    EXPECT_FALSE(holder->GetModified());
    holder->SetSpeed(9600);
    EXPECT_TRUE(holder->GetModified());
    EXPECT_TRUE(holder->GetModified());
    holder->SetModified(false);
    EXPECT_FALSE(holder->GetModified());

    holder->BeginUpdate();
    holder->SetSpeed(19200);
    // The flag is set at once, although the notification waits for the end of the bracket.
    EXPECT_TRUE(holder->GetModified());
    holder->SetModified(false);
    EXPECT_FALSE(holder->GetModified());
    int changes = 0;
    holder->SetOnChanged([&](TObject*) { ++changes; });
    holder->EndUpdate();
    EXPECT_EQ(changes, 1); // clearing the flag inside the bracket does not swallow the notification
    // Delivering the held notification sets the flag again, even though it was cleared inside the
    // bracket.
    EXPECT_TRUE(holder->GetModified());

    holder->SetModified(false);
    holder->BeginUpdate();
    holder->EndUpdate();
    EXPECT_FALSE(holder->GetModified());
}

TEST(TBaseEventLinkTest, AssignCopiesTheFiveBaseEventsOnly)
{
    int calls = 0;
    TBasePropetyHolderEventLink source(nullptr);
    source.SetOnChanged([&](TObject*) { ++calls; });
    source.SetOnEndUpdate([&](TObject*) { calls += 10; });
    TBPropHEventLink dest(nullptr);
    dest.Assign(&source);
    dest.GetOnChanged()(nullptr);
    dest.GetOnEndUpdate()(nullptr);
    // The handlers add 1 and 10, so 11 shows that both were copied and that each ran once.
    EXPECT_EQ(calls, 11);
    EXPECT_FALSE(dest.GetOnBeginUpdate());
    TComponent component(nullptr);
    // A plain component does not know how to take over a link, and Assign reports that by
    // throwing.
    EXPECT_THROW(component.Assign(&source), EConvertError);
    TBasePropetyHolderEventLink owned(&component);
    EXPECT_EQ(owned.GetOwner(), &component);
}

} // namespace
