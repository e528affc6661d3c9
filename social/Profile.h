/*
 * Holds one social network user as plain data, with setters that take their argument by value and
 * move it into the field.
 */
#pragma once

#include <string>
#include <utility>

#include "social/Texture.h"

namespace Facebook {

// A user of the social network.
class Profile {
  public:
    std::string id;
    std::string firstName;
    std::string lastName;
    Texture picture;  // none until a screen fetches it

    const std::string& Id() const { return id; }
    void SetId(std::string value) { id = std::move(value); }
    const std::string& FirstName() const { return firstName; }
    void SetFirstName(std::string value) { firstName = std::move(value); }
    const std::string& LastName() const { return lastName; }
    void SetLastName(std::string value) { lastName = std::move(value); }
    // A reference into this object: it must not outlive the Profile, and a later SetPicture
    // changes what it shows.
    const Texture& Picture() const { return picture; }
    void SetPicture(Texture value) { picture = std::move(value); }
};

}  // namespace Facebook
