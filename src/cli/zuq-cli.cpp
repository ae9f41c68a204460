#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::fputs("uso: zuq-cli [--dados PASTA] COMANDO ...\n", stderr);
  return 2;
}
