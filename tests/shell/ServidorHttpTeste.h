#pragma once
// A small HTTP server for the update tests, on 127.0.0.1 at a free port. Each
// path answers as told: a status and a body, a stall (accepts and never
// answers) or a body cut off half-way; any other path is a 404. One request
// per connection.
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>

namespace zuq {

class ServidorHttpTeste : public QObject {
 public:
  enum class Modo { Normal, Parado, Cortado };
  struct Resposta {
    int status = 200;
    QByteArray corpo;
    Modo modo = Modo::Normal;
  };

  ServidorHttpTeste() {
    connect(&servidor_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = servidor_.nextPendingConnection()) {
        s->setParent(this);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { le(s); });
      }
    });
    servidor_.listen(QHostAddress::LocalHost, 0);
  }

  QHash<QString, Resposta> rotas;  // path -> answer
  int pedidos = 0;

  bool ativo() const { return servidor_.isListening(); }
  QString endereco(const QString& caminho) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(servidor_.serverPort()).arg(caminho);
  }
  // Stops listening (a server that is down); the port stays known.
  void para() { servidor_.close(); }

 private:
  void le(QTcpSocket* s) {
    QByteArray& pedido = pendentes_[s];
    pedido += s->readAll();
    if (!pedido.contains("\r\n\r\n")) return;
    const QList<QByteArray> partes = pedido.left(pedido.indexOf("\r\n")).split(' ');
    pendentes_.remove(s);
    ++pedidos;
    const QString caminho = partes.size() > 1 ? QString::fromLatin1(partes.at(1)) : QString();
    const Resposta r = rotas.value(caminho, Resposta{404, "<html>Not Found</html>"});
    if (r.modo == Modo::Parado) return;
    QByteArray cabecalho = "HTTP/1.1 " + QByteArray::number(r.status) +
                           (r.status == 200 ? " OK" : " Erro") +
                           "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                           QByteArray::number(r.corpo.size()) + "\r\nConnection: close\r\n\r\n";
    if (r.modo == Modo::Cortado) {
      // Closed after half the promised body.
      s->write(cabecalho + r.corpo.left(r.corpo.size() / 2));
      s->disconnectFromHost();
      return;
    }
    s->write(cabecalho + r.corpo);
    s->disconnectFromHost();
  }

  QTcpServer servidor_;
  QHash<QTcpSocket*, QByteArray> pendentes_;
};

}  // namespace zuq
