// The COM worker: a bounded wait, and a call that throws reported as failed
// without ending the program or the worker.
#include "base/com_worker_win.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>

TEST(ComWorker, CallsThatThrowFailAndTheWorkerGoesOn) {
    CComWorker worker;
    int ran = 0;
    EXPECT_TRUE(worker.run([&] { ++ran; }, 2000));
    EXPECT_FALSE(worker.run([] { throw std::bad_alloc(); }, 2000));
    EXPECT_FALSE(worker.stuck());
    EXPECT_TRUE(worker.run([&] { ++ran; }, 2000));
    EXPECT_EQ(ran, 2);
}

TEST(ComWorker, ALateCallKeepsTheWorkerStuckUntilItReturns) {
    CComWorker worker;
    auto release = std::make_shared<std::atomic<bool>>(false);
    EXPECT_FALSE(worker.run([release] { while (!*release) Sleep(5); }, 50));
    EXPECT_TRUE(worker.stuck());
    EXPECT_FALSE(worker.run([] {}, 50)); // refused while the late call is out
    *release = true;
    for (int i = 0; i < 200 && worker.stuck(); ++i)
        Sleep(10);
    EXPECT_FALSE(worker.stuck());
    EXPECT_TRUE(worker.run([] {}, 2000));
}
