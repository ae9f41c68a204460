// The time one password check takes at the default cost (the settings
// "CustoSenhaOperacoes" and "CustoSenhaMemoriaKiB" absent), which should be
// 0.1-0.3 s on an ordinary desktop, against the PBKDF2-SHA256 with 25,000
// iterations that older versions stored. Prints "name: value unit" and
// "name ratio: x" (Argon2id divided by PBKDF2). Processor time is printed
// beside the wall-clock time: on a busy machine the two differ.
#include "access/SenhaUsuario.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPasswordDigestor>
#include <QTextStream>
#include <ctime>
#include <functional>

using namespace zuq;

namespace {

constexpr int Repeticoes = 5;

double tempoProcessadorMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Tempo {
  double parede = -1;       // best wall-clock time, ms
  double processador = -1;  // processor time of that run, ms
};

Tempo melhorTempo(const std::function<bool()>& trabalho) {
  Tempo melhor;
  for (int i = 0; i < Repeticoes; ++i) {
    const double cpu = tempoProcessadorMs();
    QElapsedTimer t;
    t.start();
    if (!trabalho()) return {};
    const double ms = t.nsecsElapsed() / 1e6;
    if (melhor.parede < 0 || ms < melhor.parede) melhor = {ms, tempoProcessadorMs() - cpu};
  }
  return melhor;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  const QString senha = QStringLiteral("Ipê roxo 1974");
  const auto padrao = SenhaUsuario::CustoSenha::padrao();
  const auto guardada = SenhaUsuario::gera(senha, padrao);
  if (!guardada) {
    out << "senha: não foi possível gerar o hash\n";
    return 1;
  }
  const Tempo argon = melhorTempo([&] { return SenhaUsuario::confere(*guardada, senha); });
  const QByteArray sal(16, 'z');
  const Tempo pbkdf2 = melhorTempo([&] {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, senha.toUtf8(), sal,
                                              25000, 32)
               .size() == 32;
  });
  const auto minimo = SenhaUsuario::CustoSenha::minimo();
  const auto guardadaMinima = SenhaUsuario::gera(senha, minimo);
  const Tempo argonMinimo =
      melhorTempo([&] { return SenhaUsuario::confere(*guardadaMinima, senha); });

  out << "senha custo padrao: " << padrao.operacoes << " passagens, " << padrao.memoriaKiB / 1024
      << " MiB\n";
  out << "senha argon2id padrao: " << argon.parede << " ms\n";
  out << "senha argon2id padrao processador: " << argon.processador << " ms\n";
  out << "senha pbkdf2 25000: " << pbkdf2.parede << " ms\n";
  out << "senha argon2id minimo (testes): " << argonMinimo.parede << " ms\n";
  if (pbkdf2.parede > 0)
    out << "senha argon2id padrao ratio: " << argon.parede / pbkdf2.parede << "\n";
  const bool noIntervalo = argon.processador >= 100 && argon.processador <= 300;
  out << "senha argon2id padrao entre 0,1 e 0,3 s: " << (noIntervalo ? "sim" : "não") << "\n";
  return 0;
}
