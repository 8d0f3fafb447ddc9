#pragma once
// The game's cars, in garage order, from the text resource "xml/cars":
//   <cars>
//     <car id="1" name="Saloon" nameKey="car_sedan" price="5000"
//          template="cars/Saloon" paint="0.86 0.18 0.14"/>
//   </cars>
// The garage offers the cars in this order and the level scene's car
// templates use the same indices; the house adverts promote the cars that
// have a price. Every attribute is required. A fault in the file is one
// error line naming the file, its line and the attribute, and no car is read
// (a list with a car missing would shift every index after it).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace cs {

struct CarInfo {
    int id = 0;                // the stored key "car" + id holds its locked state
    std::string name;          // display name ("Saloon")
    std::string nameKey;       // its row in the translation table ("car_sedan")
    int price = 0;             // coins; 0 for the car the player starts with
    std::string templatePath;  // the car's template ("cars/Saloon")
    Color paint;               // body colour of its pictures, 0 ... 1
};

class CarsInfo {
public:
    static constexpr const char* kResource = "xml/cars";

    // Reads the resource at `path`; a fault is logged ("CARS: ...") and
    // leaves cars() empty.
    explicit CarsInfo(const std::string& path = kResource);
    // Reads `text` as if it were the file `source`; logs nothing.
    static CarsInfo FromText(std::string_view text, const std::string& source);

    const std::vector<CarInfo>& cars() const { return cars_; }
    // What stopped the reading ("xml/cars line 4: attribute 'price' ..."),
    // empty when the file was read.
    const std::string& error() const { return error_; }

private:
    struct Unread {};
    explicit CarsInfo(Unread) {}
    void Read(std::string_view text, const std::string& source);

    std::vector<CarInfo> cars_;
    std::string error_;
};

}  // namespace cs
