// A fixture that counts how many objects were made and are alive, and says
// when it is made and destroyed.
#ifndef DECLARED_TRACKED_FIXTURE_HPP
#define DECLARED_TRACKED_FIXTURE_HPP

#include <iostream>

struct tracked_fixture {
    tracked_fixture()
    {
        ++made;
        ++alive;
        std::cout << "fixture made" << std::endl;
    }
    ~tracked_fixture()
    {
        --alive;
        std::cout << "fixture destroyed" << std::endl;
    }

    int value = 1;

    static inline int made = 0;
    static inline int alive = 0;
};

#endif
