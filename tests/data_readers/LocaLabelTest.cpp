/*
 * Tests that a LocaLabel writes the translation of its key into the text label on the same object
 * when the scene runs its pending starts. The fixture sets a one-row table in the shared
 * Localization state and clears it afterwards. The last test goes through the component registry
 * instead, reading the key from JSON as the loader would.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/DataComponents.h"
#include "data/LocaLabel.h"
#include "data/Localization.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/serialize/ComponentRegistry.h"

namespace cs {
namespace {
using L = Localization;

class LocaLabelTest : public testing::Test {
protected:
    void SetUp() override {
        L::Reset();
        // Cells follow the column order: 0 the key, 1 Russian, 2 English.
        L::setDictionary(CsvTable{{"play", "Играть", "Play"}});
    }
    void TearDown() override { L::Reset(); }

    // A label object; `withText` adds the text label it writes to.
    LocaLabel* MakeLabel(const std::string& key, Text** text, bool withText = true) {
        GameObject* go = engine_.scene().CreateGameObject("Label");
        // The text starts as a marker that no case expects after the start, so a label that did
        // nothing is noticed. Without a text, the caller's pointer is left as it was.
        if (withText) {
            *text = go->AddComponent<Text>();
            (*text)->setText("set up");
        }
        auto* label = go->AddComponent<LocaLabel>();
        label->textKey = key;
        return label;
    }

    Engine engine_;
};

TEST_F(LocaLabelTest, ShowsTheTextOfItsKeyOnStart) {
    struct Case {
        int column;
        std::string key;
        std::string shown;
    } cases[] = {
        {L::EN, "play", "Play"},
        {L::RU, "play", "Играть"},
        {L::KEY, "play", "play"},     // before any language: the key column
        {L::EN, "absent", "absent"},  // untranslated keys show themselves
    };
    for (const Case& c : cases) {
        L::instance().setLang(c.column);
        Text* text = nullptr;
        LocaLabel* label = MakeLabel(c.key, &text);
        EXPECT_EQ(text->text(), "set up") << "nothing before the first frame";
        engine_.scene().RunPendingStarts();
        EXPECT_EQ(text->text(), c.shown) << c.key << " in column " << c.column;
        // The label found the text on its own object; the test never assigned it.
        EXPECT_EQ(label->text.get(), text);
    }
}

TEST_F(LocaLabelTest, ALabelWithoutTextLogsAnError) {
    LogSink sink;
    Text* text = nullptr;
    MakeLabel("play", &text, false);
    engine_.scene().RunPendingStarts();
    EXPECT_TRUE(sink.Contains("LocaLabel 'play' on 'Label' has no text label"));
}

// Enough of the loader to read plain fields.
class FieldOnlyContext : public ReadContext {
public:
    // Reading a plain string must not look up objects, so a call fails the test. LoadTemplate has
    // to return something and throws instead.
    void ResolveObject(const std::string&, std::function<void(GameObject&)>) override {
        ADD_FAILURE();
    }
    TemplateRef LoadTemplate(const std::string&) override { throw FieldError("no templates here"); }
    const std::string& fileName() const override { return name_; }

private:
    std::string name_ = "test.json";
};

TEST_F(LocaLabelTest, RegistersItsKeyField) {
    RegisterDataComponents();
    const ComponentType* type = Registry().Find("LocaLabel");
    ASSERT_NE(type, nullptr);
    const FieldInfo* field = type->FindField("textKey");
    ASSERT_NE(field, nullptr);
    // The component comes from the registry's own factory, so the cast below relies on that
    // factory making a LocaLabel.
    std::unique_ptr<Component> made = type->make();
    FieldOnlyContext ctx;
    field->read(*made, nlohmann::json("exit_prompt"), ctx);
    EXPECT_EQ(static_cast<LocaLabel&>(*made).textKey, "exit_prompt");
    EXPECT_STREQ(made->TypeName(), "LocaLabel");
}

}  // namespace
}  // namespace cs
