// Buying a car: the strictly-greater rule and what the garage says when the
// money falls short, the question asked first, the money and the car keys
// saved together at once, and a refusal however the purchase is reached.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "../platform/io/TempDir.h"
#include "GarageFixture.h"
#include "data/Localization.h"
#include "platform/io/SqliteStore.h"

namespace cs::test {
namespace {

class GaragePurchaseTest : public GarageFixture {
protected:
    void ShowCar(int i) {
        garage()->carID = i;
        garage()->PrevCar();
        garage()->NextCar();
    }
};

TEST_F(GaragePurchaseTest, TheBuyButtonNeedsMoreMoneyThanThePrice) {
    const struct {
        int money;
        bool shown;
    } cases[] = {{4999, false}, {5000, false}, {5001, true}, {999999, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        memory.DeleteAll();
        memory.SetInt("money", c.money);
        OpenGarage();
        ShowCar(1);
        EXPECT_EQ(Shown("BuyButton"), c.shown);
    }
}

TEST_F(GaragePurchaseTest, BuyingWithOneCoinMoreLeavesOneAndRewritesEveryCarKey) {
    memory.SetInt("money", 5001);
    memory.SetString("car2", "something else");
    OpenGarage();
    ShowCar(1);
    Purchase();
    EXPECT_EQ(memory.GetInt("money", -1), 1);
    EXPECT_EQ(memory.GetString("car0"), "False");
    EXPECT_EQ(memory.GetString("car1"), "False");
    EXPECT_EQ(memory.GetString("car2"), "True");
    EXPECT_FALSE(car(1)->locked);
    EXPECT_EQ(TextOf("Money"), "1");
    EXPECT_TRUE(Shown("SelectCarButton"));
    EXPECT_FALSE(Shown("BuyButton"));
    EXPECT_EQ(TextOf("CarCost"), "(hidden)");
}

// Where Buy is not offered for a locked car, the garage says how many coins
// are missing; the rule is strictly more money than the price.
TEST_F(GaragePurchaseTest, ALockedCarTheMoneyDoesNotBuySaysHowManyCoinsAreMissing) {
    setup.cars.push_back({32000, 3, true, "Sports car"});
    const struct {
        int money, car;
        const char* needed;
    } cases[] = {{5000, 1, "1 more coin needed"},     // exactly the price is not enough
                 {4999, 1, "2 more coins needed"},    //
                 {4751, 1, "250 more coins needed"},  //
                 {0, 3, "32 001 more coins needed"},  //
                 {5001, 1, "(hidden)"},               // Buy is offered instead
                 {0, 0, "(hidden)"}};                 // bought already
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.money) + " for car " + std::to_string(c.car));
        memory.DeleteAll();
        memory.SetInt("money", c.money);
        OpenGarage();
        ShowCar(c.car);
        EXPECT_EQ(TextOf("MoneyNeeded"), c.needed);
        EXPECT_EQ(Shown("BuyButton"), c.money > setup.cars[static_cast<size_t>(c.car)].cost &&
                                          setup.cars[static_cast<size_t>(c.car)].locked);
    }
}

TEST_F(GaragePurchaseTest, TheMissingCoinsAndTheQuestionReadInThePlayersLanguage) {
    Localization::setDictionary("xml/localisation");
    const struct {
        int lang;
        const char *one, *many, *question;
    } cases[] = {
        {Localization::EN, "1 more coin needed", "250 more coins needed",
         "Buy the Saloon for 5 000 coins?"},
        {Localization::DE, "Noch 1 Münze nötig", "Noch 250 Münzen nötig",
         "Saloon für 5 000 Münzen kaufen?"},
        {Localization::FR, "Encore 1 pièce nécessaire", "Encore 250 pièces nécessaires",
         "Acheter Saloon pour 5 000 pièces ?"},
        // No plural to choose: the number stands after the words.
        {Localization::RU, "Не хватает монет: 1", "Не хватает монет: 250",
         "Купить Saloon? Цена в монетах: 5 000"},
        {Localization::PL, "Brakuje monet: 1", "Brakuje monet: 250",
         "Kupić Saloon? Cena w monetach: 5 000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Localization::langMap[static_cast<size_t>(c.lang)]);
        Localization::instance().setLang(c.lang);
        EXPECT_EQ(GarageParking::MoneyNeededText(1), c.one);
        EXPECT_EQ(GarageParking::MoneyNeededText(250), c.many);
        EXPECT_EQ(GarageParking::BuyQuestionText("Saloon", 5000), c.question);
    }
}

// Thousands of coins go in one click no more: Buy asks, and only Yes buys.
TEST_F(GaragePurchaseTest, BuyAsksFirstAndOnlyYesBuys) {
    memory.SetInt("money", 20000);
    OpenGarage();
    ShowCar(1);
    garage()->BuyButton();
    ASSERT_TRUE(Shown("BuyPanel"));
    EXPECT_EQ(TextOf("BuyQuestion"), "Buy the Saloon for 5 000 coins?");
    EXPECT_EQ(memory.GetInt("money", -1), 20000) << "asking spends nothing";
    EXPECT_TRUE(car(1)->locked);

    garage()->CancelBuy();
    EXPECT_FALSE(Shown("BuyPanel"));
    EXPECT_EQ(memory.GetInt("money", -1), 20000);
    EXPECT_FALSE(memory.HasKey("car1"));

    ShowCar(2);
    garage()->ConfirmBuy();  // a Yes with no question asked buys nothing
    EXPECT_TRUE(car(2)->locked);
    EXPECT_EQ(memory.GetInt("money", -1), 20000);

    garage()->BuyButton();  // asked for the SUV, but a script browses on before Yes
    ShowCar(1);
    garage()->ConfirmBuy();
    EXPECT_TRUE(car(1)->locked) << "Yes buys only the car the question named";
    EXPECT_TRUE(car(2)->locked);
    EXPECT_EQ(memory.GetInt("money", -1), 20000);

    ShowCar(1);
    Purchase();
    EXPECT_FALSE(Shown("BuyPanel"));
    EXPECT_FALSE(car(1)->locked);
    EXPECT_EQ(memory.GetInt("money", -1), 15000);
    EXPECT_TRUE(Shown("SelectCarButton"));
}

TEST_F(GaragePurchaseTest, WithoutAQuestionSetUpBuyBuysAtOnce) {
    setup.askToBuy = false;
    memory.SetInt("money", 5001);
    OpenGarage();
    ShowCar(1);
    garage()->BuyButton();
    EXPECT_FALSE(car(1)->locked);
    EXPECT_EQ(memory.GetInt("money", -1), 1);
}

// Keys, a gamepad or a script can reach BuyButton() while the button is
// hidden: it must still refuse, and nothing is written.
TEST_F(GaragePurchaseTest, APurchaseThePlayerCannotMakeIsRefusedWithoutTheButton) {
    const struct {
        const char* what;
        int money, car;
    } cases[] = {{"price equals the money", 5000, 1},
                 {"too dear", 100, 2},
                 {"no money", 0, 1},
                 {"already bought", 5001, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        memory.DeleteAll();
        memory.SetInt("money", c.money);
        OpenGarage();
        ShowCar(c.car);
        const bool lockedBefore = car(c.car)->locked;
        garage()->BuyButton();
        EXPECT_FALSE(Shown("BuyPanel")) << "no question for a car that cannot be bought";
        garage()->ConfirmBuy();
        EXPECT_EQ(memory.GetInt("money", -1), c.money);
        EXPECT_EQ(car(c.car)->locked, lockedBefore);
        EXPECT_FALSE(memory.HasKey("car" + std::to_string(c.car)));
    }
}

TEST_F(GaragePurchaseTest, APurchaseIsInTheFileAtOnceWithoutAnotherSave) {
    TempDir dir;
    {
        SqliteStore file(dir.path());
        file.SetInt("money", 12001);
        ASSERT_TRUE(file.Save());
    }
    SqliteStore file(dir.path());
    store = &file;
    OpenGarage();
    ShowCar(2);
    Purchase();
    SqliteStore reader(dir.path());  // a second connection sees only what was committed
    EXPECT_EQ(reader.GetInt("money", -1), 1);
    EXPECT_EQ(reader.GetString("car2"), "False");
    EXPECT_EQ(reader.GetString("car1"), "True");
    EndRun();  // the run goes before its store
}

// The game is killed right after the buy is pressed, at a delay that differs
// per run: the file holds the purchase whole (money 1, the car bought) or not
// at all (money 5001, no car), never one without the other.
TEST_F(GaragePurchaseTest, AGameKilledRightAfterAPurchaseKeepsBothOrNeither) {
    int whole = 0, none = 0;
    for (int delayUs : {0, 30, 60, 120, 250, 500, 1000, 2000, 4000, 8000}) {
        SCOPED_TRACE(delayUs);
        TempDir dir;
        {
            SqliteStore file(dir.path());
            file.SetInt("money", 5001);
            ASSERT_TRUE(file.Save());
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SqliteStore file(dir.path());
            store = &file;
            OpenGarage();
            ShowCar(1);
            const char ready = 'r';
            garage()->BuyButton();  // the question is up; Yes is what the kill races
            if (write(fds[1], &ready, 1) != 1) _exit(4);
            garage()->ConfirmBuy();
            for (;;) pause();  // killed here at the latest, with nothing else saved
        }
        close(fds[1]);
        char ready = 0;
        ASSERT_EQ(read(fds[0], &ready, 1), 1);
        close(fds[0]);
        usleep(static_cast<useconds_t>(delayUs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        SqliteStore after(dir.path());
        const int money = after.GetInt("money", -1);
        const std::string key = after.GetString("car1", "(none)");
        if (money == 1) {
            EXPECT_EQ(key, "False");
            EXPECT_EQ(after.GetString("car0"), "False");
            EXPECT_EQ(after.GetString("car2"), "True");
            ++whole;
        } else {
            EXPECT_EQ(money, 5001);
            EXPECT_EQ(key, "(none)");
            ++none;
        }
    }
    EXPECT_GT(whole, 0) << "a purchase given time must reach the file";
    RecordProperty("whole", whole);
    RecordProperty("none", none);
}

}  // namespace
}  // namespace cs::test
