// A library in the application's place whose entry cannot open its window.
extern "C" int quarn_app_main(int, char**)
{
    return 2;
}
