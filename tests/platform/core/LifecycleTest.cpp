/*
 * Steps a small world frame by frame and checks when components get their create, start, frame and
 * destroy calls and when destroyed objects disappear. Recorders push "label.what" into one shared
 * journal, and the tests compare it after Frames(n). Create is noted as soon as a component joins
 * an active object, start and frame wait for the next step, and destruction waits until the end of
 * a step. Several tests run a step and clear the journal first, so that only later calls are
 * judged. The last tests cover the clock and look-ups by tag and type.
 */
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Scenes.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

// Records every lifecycle call, in order, into a shared journal.
struct Recorder : Component {
    // Set this and the label before attaching: OnCreate can run inside Attach, and its entry would
    // otherwise be lost or carry no label. A null journal makes the recorder silent.
    std::shared_ptr<std::vector<std::string>> journal;
    std::string label;
    void Note(const std::string& what) {
        if (journal) journal->push_back(label + "." + what);
    }
    void OnCreate() override { Note("create"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnDestroy() override { Note("destroy"); }
};

// A template built in code: one object with a Recorder.
struct RecorderTemplate : Template {
    std::shared_ptr<std::vector<std::string>> journal;
    std::string path = "templates/recorder.json";
    explicit RecorderTemplate(std::shared_ptr<std::vector<std::string>> j) : journal(std::move(j)) {}
    const std::string& Path() const override { return path; }
    // The pose is set before the recorder is attached, so OnCreate finds the object already in
    // place. Clones write to the template's own journal, which lets a test see their calls.
    std::shared_ptr<SceneObject> Build(Scene& scene, glm::vec3 position, glm::quat rotation) const override {
        auto object = std::make_shared<SceneObject>("Clone");
        object->Transform().SetPositionAndRotation(position, rotation);
        auto recorder = std::make_shared<Recorder>();
        recorder->journal = journal;
        recorder->label = "clone";
        object->Attach(recorder);
        scene.Adopt(object);
        return object;
    }
};

class LifecycleTest : public Testing::WorldTest {
protected:
    // The local pointer ends with this call, so the returned reference lives only as long as the
    // object holds the component.
    Recorder& AddRecorder(SceneObject& object, const std::string& label) {
        auto recorder = std::make_shared<Recorder>();
        recorder->journal = journalShared;
        recorder->label = label;
        object.Attach(recorder);
        return *recorder;
    }
    // Shared with the components: the world (and its OnDestroy calls) outlives this fixture's members.
    std::shared_ptr<std::vector<std::string>> journalShared = std::make_shared<std::vector<std::string>>();
    // Bound to the vector journalShared owns, so it must stay declared after it: members are
    // initialised in declaration order.
    std::vector<std::string>& journal = *journalShared;
};

TEST_F(LifecycleTest, CloneCreatesInsideCloneAndStartsBeforeFirstFrame) {
    auto source = std::make_shared<RecorderTemplate>(journalShared);
    auto clone = Scenes::Clone(source, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(clone);
    EXPECT_EQ(journal, (std::vector<std::string>{"clone.create"}));
    EXPECT_EQ(clone->Transform().Position(), glm::vec3(1, 2, 3));
    // Two steps give one start and two frames, the start coming ahead of the frame within the
    // first step.
    Frames(2);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"clone.create", "clone.start", "clone.frame", "clone.frame"}));
}

TEST_F(LifecycleTest, EmptyTemplateClonesNothing) {
    EXPECT_FALSE(Scenes::Clone(nullptr, {}, {}));
}

TEST_F(LifecycleTest, InactiveObjectGetsNoFramesAndStartsWhenActivated) {
    auto& object = Create();
    object.SetActive(false);
    // Attached while the object is inactive, so even the create call is held back, not just start
    // and frame.
    AddRecorder(object, "a");
    Frames(3);
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.start", "a.frame"}));
}

TEST_F(LifecycleTest, InactiveParentSilencesChildren) {
    auto& parent = Create("Parent");
    auto& child = Create("Child");
    child.Transform().SetParent(parent.TransformRef());
    AddRecorder(child, "child");
    // Gets the child's create and start out of the way, so after the clear a single entry of any
    // kind would be a failure.
    Frames(1);
    parent.SetActive(false);
    journal.clear();
    Frames(2);
    EXPECT_TRUE(journal.empty());
    // The child's own flag is untouched by its parent; only the state worked out through the
    // hierarchy turns false.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndEmptiesRefs) {
    auto& object = Create();
    AddRecorder(object, "a");
    Ref<SceneObject> ref = object.Self();
    Ref<Recorder> component = object.Get<Recorder>();
    Frames(1);
    Scenes::Destroy(object);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(component);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(component);
    EXPECT_EQ(journal.back(), "a.destroy");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.destroy"), 1);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
    auto& parent = Create("Parent");
    auto& child = Create("Child");
    child.Transform().SetParent(parent.TransformRef());
    // The plain reference dangles once the step has freed the child, so the outcome is read
    // through a Ref, which empties instead.
    auto childRef = child.Self();
    Scenes::Destroy(parent);
    Frames(1);
    EXPECT_FALSE(childRef);
}

// A dying object may hand a part of itself on, as a soldier hands its model to its fallen body.
TEST_F(LifecycleTest, AChildTakenAwayFromADestroyedParentStaysActiveWithItsOwnChildren) {
    for (bool deactivated : {false, true}) {
        SCOPED_TRACE(deactivated ? "deactivated first" : "active");
        auto& parent = Create("Parent");
        auto& child = Create("Child");
        auto& grandchild = Create("Grandchild");
        auto& left = Create("Left");
        auto& heir = Create("Heir");
        child.Transform().SetParent(parent.TransformRef());
        grandchild.Transform().SetParent(child.TransformRef());
        left.Transform().SetParent(parent.TransformRef());
        // Recorded two levels below the doomed parent, to show that the rescue covers the moved
        // child's whole subtree.
        AddRecorder(grandchild, "grandchild");
        Frames(1);
        if (deactivated) parent.SetActive(false);
        Scenes::Destroy(parent);
        // Must come after Destroy and before the next step: the parent is already marked, but its
        // subtree has not yet been taken down.
        child.Transform().SetParent(heir.TransformRef());
        auto parentRef = parent.Self();
        auto leftRef = left.Self();
        auto grandchildRef = grandchild.Self();
        // Drops the create, start and first frame. The single entry expected next also proves that
        // the move causes no second start, even after a spell under an inactive parent.
        journal.clear();
        Frames(1);
        EXPECT_FALSE(parentRef);
        EXPECT_FALSE(leftRef) << "what stayed with the parent goes with it";
        ASSERT_TRUE(grandchildRef);
        EXPECT_FALSE(grandchildRef->IsDestroying());
        EXPECT_TRUE(grandchildRef->ActiveInHierarchy());
        EXPECT_EQ(journal, (std::vector<std::string>{"grandchild.frame"}));
        Scenes::Destroy(heir);
        Frames(1);
        EXPECT_FALSE(grandchildRef) << "and goes with its new parent";
    }
}

// Each phase runs across all objects before the next begins, so b has started before a gets its
// first frame.
TEST_F(LifecycleTest, FrameOrderIsStartThenFrameForEveryComponent) {
    auto& first = Create("First");
    auto& second = Create("Second");
    AddRecorder(first, "a");
    AddRecorder(second, "b");
    Frames(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.create", "b.create", "a.start", "b.start", "a.frame", "b.frame"}));
}

// Objects whose components have nothing to do each frame are passed over; one that gains a component
// with frame work, or moves across loads, still gets its frames in scene order.
TEST_F(LifecycleTest, ObjectsWithoutFrameWorkStillFrameOnceTheyGainSome) {
    struct Idle : Component {};
    auto& first = Create("First");
    first.Add<Idle>();
    auto& second = Create("Second");
    AddRecorder(second, "b");
    auto& third = Create("Third");
    third.Add<Idle>();
    Frames(2);
    journal.clear();

    // Added against scene order on purpose: creates and starts follow the order of adding (c, a),
    // while frames follow the scene (a, b, c).
    AddRecorder(third, "c");
    AddRecorder(first, "a");
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.create", "a.create", "c.start", "a.start", "a.frame",
                                                 "b.frame", "c.frame", "a.frame", "b.frame", "c.frame"}));
    journal.clear();
    second.KeepAcrossLoads();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.frame", "a.frame", "c.frame"}))
        << "the kept scene frames first";
}

// An override that calls the base OnFrame is still called every frame, from any path of creation:
// only a type that keeps the default is passed over.
TEST_F(LifecycleTest, AnOverrideThatCallsTheBaseOnFrameKeepsItsFrames) {
    struct CallsBase : Component {
        int frames = 0;
        void OnFrame() override {
            ++frames;
            Component::OnFrame();
        }
    };
    // Declares no OnFrame of its own, so the override must be recognised through inheritance.
    struct FromCallsBase : CallsBase {};
    auto& added = Create("Added").Add<CallsBase>();
    auto& inherited = Create("Inherited").Add<FromCallsBase>();
    auto made = Component::Make<CallsBase>();
    Create("Made").Attach(made);
    Frames(3);
    EXPECT_EQ(added.frames, 3);
    EXPECT_EQ(inherited.frames, 3);
    EXPECT_EQ(made->frames, 3);
}

TEST_F(LifecycleTest, TimeScaleZeroFreezesScaledTimeOnly) {
    Frames(1);
    Clock::SetTimeScale(0);
    // One step at normal scale plus ten frozen ones: scaled time stays at 1 step while unscaled
    // time reaches 11.
    Frames(10);
    EXPECT_FLOAT_EQ(Clock::FrameTime(), 0);
    EXPECT_FLOAT_EQ(Clock::UnscaledFrameTime(), FixedStep);
    EXPECT_NEAR(Clock::Time(), FixedStep, 1e-6);
    EXPECT_NEAR(Clock::UnscaledTime(), 11 * FixedStep, 1e-5);
    // The scale is set through a static call, so it is put back for whatever runs next. The checks
    // above are EXPECTs, so a failure still reaches this line.
    Clock::SetTimeScale(1);
}

TEST_F(LifecycleTest, FindsByTypeAndTagAmongActiveObjectsInSceneOrder) {
    auto& a = Create("A");
    auto& b = Create("B");
    auto& c = Create("C");
    a.SetTag("SpawnPoint");
    b.SetTag("SpawnPoint");
    c.SetTag("SpawnPoint");
    b.SetActive(false);
    auto found = Scenes::FindObjectsWithTag("SpawnPoint");
    // Asserted, not expected, because the indexing below would run past the end of a shorter
    // result. B is skipped as inactive, leaving A and C.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->Name(), "A");
    EXPECT_EQ(found[1]->Name(), "C");
    AddRecorder(c, "c");
    EXPECT_EQ(Scenes::FindFirst<Recorder>()->label, "c");
}

}  // namespace
