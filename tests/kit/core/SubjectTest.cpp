/*
 * Tests how submitted values reach observers: order, replay to late subscribers, completion and
 * disposal, with weight on callbacks that call back into the subject. Submit runs the observers
 * inside the call, in the order they subscribed, and Subscribe replays the retained values before
 * it returns. The callbacks therefore write to a Journal or a vector, and comparing the whole
 * sequence shows interleaving that a count would hide.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/core/Subject.h"

using namespace ZeltoGameKit::Core;

namespace {

// Records what reaches each named observer, in one shared order.
struct Journal {
    std::vector<std::string> lines;
    // The callback keeps a pointer to this journal and its own copy of the name, so the journal
    // must stay in place for as long as a value can be delivered.
    std::function<void(const int&)> Update(std::string name) {
        return [this, name](const int& value) { lines.push_back(name + std::to_string(value)); };
    }
    std::function<void()> Completion(std::string name) {
        return [this, name] { lines.push_back(name + " done"); };
    }
};

TEST(SubjectTest, ALateSubscriberReceivesTheRetainedValuesOldestFirst) {
    struct Case {
        int replay;
        std::vector<int> submitted;
        std::vector<int> replayed;
    };
    // Replay limits how many values are kept: with 2, the values 1, 2, 3 leave 2 and 3, and with 5
    // both of two values stay. An empty replay also means that Value() is none, even after three
    // submits with replay 0.
    const Case cases[] = {
        {0, {1, 2, 3}, {}},     {1, {3}, {3}}, {1, {1, 2, 3}, {3}},
        {2, {1, 2, 3}, {2, 3}}, {2, {}, {}},   {5, {1, 2}, {1, 2}},
    };
    for (const auto& test : cases) {
        Subject<int> subject(test.replay);
        for (int value : test.submitted) subject.Submit(value);
        std::vector<int> received;
        auto observer = subject.Subscribe([&](int value) { received.push_back(value); });
        EXPECT_EQ(received, test.replayed) << "replay " << test.replay;
        if (test.replayed.empty()) {
            EXPECT_TRUE(subject.Value().IsNone()) << "replay " << test.replay;
        } else {
            EXPECT_EQ(subject.Value(), test.replayed.back()) << "replay " << test.replay;
        }
    }
}

TEST(SubjectTest, LaterValuesReachEveryObserverInSubscriptionOrderEvenWhenRepeated) {
    Subject<int> subject(1);
    Journal journal;
    subject.Submit(3);
    auto a = subject.Subscribe(journal.Update("a"));
    auto b = subject.Subscribe(journal.Update("b"));
    subject.Submit(4);
    // An equal value is delivered again; there is no filter for changes.
    subject.Submit(4);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a3", "b3", "a4", "b4", "a4", "b4"}));
    EXPECT_EQ(subject.Value(), 4);
}

TEST(SubjectTest, ZeroReplayRetainsNothing) {
    Subject<int> subject(0);
    std::vector<int> received;
    auto observer = subject.Subscribe([&](int value) { received.push_back(value); });
    subject.Submit(1);
    EXPECT_EQ(received, std::vector<int>{1});
    EXPECT_TRUE(subject.Value().IsNone());
}

TEST(SubjectTest, ANegativeReplayIsRefused) {
    try {
        Subject<int> subject(-1);
        FAIL() << "a negative replay was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "replay must be a positive int");
    }
}

TEST(SubjectTest, CompletionIsFinalAndReachesEachObserverOnce) {
    Subject<int> subject(1);
    Journal journal;
    subject.Submit(1);
    auto a = subject.Subscribe(journal.Update("a"), journal.Completion("a"));
    auto b = subject.Subscribe(journal.Update("b"), journal.Completion("b"));
    subject.Complete();
    // A submit after completion reaches no observer and leaves the retained value at 1, which the
    // late subscriber below still gets.
    subject.Submit(2);
    subject.Complete();
    EXPECT_TRUE(subject.IsCompleted());
    EXPECT_EQ(subject.Value(), 1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a1", "b1", "a done", "b done"}));

    // A subscriber after completion gets the replay and nothing more.
    journal.lines.clear();
    auto late = subject.Subscribe(journal.Update("late"), journal.Completion("late"));
    subject.Submit(3);
    subject.Complete();
    EXPECT_EQ(journal.lines, std::vector<std::string>{"late1"});
}

TEST(SubjectTest, ANestedSubmitReachesEveryObserverBeforeTheOuterDeliveryGoesOn) {
    Subject<int> subject(1);
    Journal journal;
    auto a = subject.Subscribe([&](int value) {
        journal.lines.push_back("a" + std::to_string(value));
        // The nested call runs to its end inside a's callback, so b and c see 2 first and then the
        // older 1. An observer that keeps its last value ends up with 1, while Value() says 2.
        if (value == 1) subject.Submit(2);
    });
    auto b = subject.Subscribe(journal.Update("b"));
    auto c = subject.Subscribe(journal.Update("c"));
    subject.Submit(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a1", "a2", "b2", "c2", "b1", "c1"}));
    EXPECT_EQ(subject.Value(), 2);
}

TEST(SubjectTest, ADisposedObserverReceivesNothingMore) {
    Subject<int> subject(1);
    Subject<int> other(1);
    Journal journal;
    auto a = subject.Subscribe(journal.Update("a"), journal.Completion("a"));
    auto b = subject.Subscribe(journal.Update("b"), journal.Completion("b"));
    auto elsewhere = other.Subscribe(journal.Update("other"));

    // Dispose may be repeated, and it sends no completion, so the journal has no done line for a.
    a->Dispose();
    a->Dispose();
    subject.Dispose(*elsewhere);  // not one of this subject's: ignored
    subject.Submit(1);
    other.Submit(2);
    subject.DisposeAll();
    subject.Submit(3);
    subject.Complete();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"b1", "other2"}));

    // Disposing after the subject is gone must not reach into it (the sanitizer build checks this).
    std::shared_ptr<Observer<int>> orphan;
    {
        Subject<int> shortLived(1);
        orphan = shortLived.Subscribe(journal.Update("orphan"));
    }
    orphan->Dispose();
}

TEST(SubjectTest, SubscriptionsMadeOrEndedDuringADeliveryTakeEffectAtOnce) {
    Subject<int> subject(1);
    Journal journal;
    // Both handles are declared ahead of the callbacks that capture them by reference, and c must
    // be set before the first Submit, because b's callback dereferences it.
    std::shared_ptr<Observer<int>> c;
    std::shared_ptr<Observer<int>> late;
    auto a = subject.Subscribe([&](int value) {
        journal.lines.push_back("a" + std::to_string(value));
        // The value 1 is already retained when this subscription is made, so the replay delivers
        // it at once. The running delivery must then pass late over, or it would get 1 twice.
        if (!late) late = subject.Subscribe(journal.Update("late"));
    });
    auto b = subject.Subscribe([&](int value) {
        journal.lines.push_back("b" + std::to_string(value));
        c->Dispose();
    });
    c = subject.Subscribe(journal.Update("c"));
    subject.Submit(1);
    // The late observer got the value from its replay only; the disposed one got nothing.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a1", "late1", "b1"}));
}

TEST(SubjectTest, ObserversDisposedInsideANestedDeliveryAreSweptOnceItEnds) {
    Subject<int> subject(1);
    Journal journal;
    std::shared_ptr<Observer<int>> b;
    std::shared_ptr<Observer<int>> late;
    auto a = subject.Subscribe([&](int value) {
        journal.lines.push_back("a" + std::to_string(value));
        if (value == 1) subject.Submit(2);
        if (value == 2) {
            b->Dispose();
            // This also ends a, whose callback is still running, so late becomes the sole
            // observer. It gets 2 from its replay, is passed over when the outer delivery of 1
            // resumes, and gets 3 as usual. b was disposed before 2 or 1 came to it and writes
            // nothing.
            subject.DisposeAll();
            late = subject.Subscribe(journal.Update("late"));
        }
    });
    b = subject.Subscribe(journal.Update("b"));
    subject.Submit(1);
    subject.Submit(3);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a1", "a2", "late2", "late3"}));
}

TEST(SubjectTest, AnObserverMayEndTheSubjectInTheMiddleOfADelivery) {
    auto subject = std::make_unique<Subject<int>>(1);
    Journal journal;
    auto a = subject->Subscribe([&](int value) {
        journal.lines.push_back("a" + std::to_string(value));
        // The subject is destroyed while its own Submit is still on the stack, so Submit must not
        // touch its members once this callback returns, and b must be left out.
        subject.reset();
    });
    auto b = subject->Subscribe(journal.Update("b"));
    subject->Submit(1);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"a1"});
    b->Dispose();  // the subject is gone: harmless
}

TEST(SubjectTest, ASubmitDuringItsOwnReplayIsDeliveredOnceAfterIt) {
    Subject<int> subject(1);
    subject.Submit(1);
    std::vector<int> received;
    auto observer = subject.Subscribe([&](int value) {
        received.push_back(value);
        // Submitted while the replay of 1 is still running: 2 has to come after it and once, not
        // both from the replay and as a live value.
        if (value == 1) subject.Submit(2);
    });
    EXPECT_EQ(received, (std::vector<int>{1, 2}));
    EXPECT_EQ(subject.Value(), 2);
}

TEST(SubjectTest, OwnersHandOutTheReadOnlyFace) {
    Subject<std::string> subject(1);
    ISubject<std::string>& face = subject;
    subject.Submit("menu");
    std::string received;
    // Subscribing through the interface replays as well, so received is set before Subscribe
    // returns.
    auto observer = face.Subscribe([&](const std::string& value) { received = value; });
    EXPECT_EQ(received, "menu");
}

}  // namespace
