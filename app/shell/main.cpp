#include "CCorvaneApp.h"

int main(int argc, char** argv) {
  CCorvaneApp app(argc, argv);
  if (!app.InitInstance()) return 1;
  return app.Run();
}
