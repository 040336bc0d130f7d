// A library in the application's place that is not the application: it has no entry point.
extern "C" int quarn_fake_nothing()
{
    return 0;
}
