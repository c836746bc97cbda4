// Another copy of the program, as far as the running copy is concerned:
//   varkelo_instance_copy [--as-nobody] NAME REQUEST [SECONDS [DESCRIPTORS]]
// prints "handed" when a running copy took REQUEST, or "running" and then
// serves as the running copy for SECONDS (3 unless given), naming each
// request it takes on standard error ("received " and the request), with
// at most DESCRIPTORS open files. A request is written as
// describeRequest writes it: "lookup<TAB>well<TAB>token".
// NAME "-" stands for the name of this session. Started by the superuser,
// --as-nobody makes it a copy of the user "nobody". As the program does, it
// hands off before it has an application object and serves once it has one.
#include <QCoreApplication>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/instance/SingleInstance.h"
#include "InstanceTestSupport.h"

using namespace varkelo;

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--as-nobody") == 0) {
        if (!becomeNobody())
            return 3;
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    if (argc < 3)
        return 2;
    if (argc > 4) {
        const rlimit limit{std::strtoul(argv[4], nullptr, 10), std::strtoul(argv[4], nullptr, 10)};
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    const QString name = QString::fromLocal8Bit(argv[1]);
    const auto instance =
        name == QLatin1String("-") ? std::make_unique<SingleInstance>() : std::make_unique<SingleInstance>(name);
    const std::optional<InstanceRequest> request = requestDescribed(argv[2]);
    if (!request)
        return 2;
    if (instance->HandOff(*request)) {
        std::puts("handed");
        return 0;
    }
    QCoreApplication application(argc, argv);
    instance->Serve();
    std::puts("running");
    std::fflush(stdout);
    QObject::connect(instance.get(), &SingleInstance::requestReceived, [](const InstanceRequest& taken) {
        std::fprintf(stderr, "received %s\n", describeRequest(taken).constData());
    });
    QTimer::singleShot(argc > 3 ? std::atoi(argv[3]) * 1000 : 3000, &application, &QCoreApplication::quit);
    return application.exec();
}
